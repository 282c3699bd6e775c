// The Properties dialog: one unit's name, initiative, damage and portrait, edited as texts.
//
// While it is open it changes the roster in one way only: every change of the Base or d20 field
// re-ranks the edited unit at once. Everything else reaches the unit when the editor that opened
// the dialog applies it after OK, and that editor also undoes the re-ranking after Cancel; the
// dialog itself never writes the unit's fields nor its portrait.
#pragma once

#include "picture/image.h"
#include "platform/dialog.h"
#include "platform/static.h"

#include <string>

class CDC;
class CUnit;

// The picture box's drawing surface, fetched by the first paint that shows a picture and
// forgotten when the dialog goes.
extern CDC* g_pPictureBoxDC;

class UnitInfoDlg : public CDialog {
public:
    explicit UnitInfoDlg(CWnd* pParent = nullptr);
    ~UnitInfoDlg() override;

    const MessageMap& GetMessageMap() const override;
    bool PreTranslateMessage(const KeyMessage& message) override;

    CStatic m_wndPictureBox;
    std::u16string m_strNameText;
    std::u16string m_strBaseText;
    std::u16string m_strD20Text;
    std::u16string m_strResultText;
    std::u16string m_strOrderText;
    std::u16string m_strDamageText;
    std::u16string m_strMaxText;
    // The box shows *m_pShownPicture: the unit's own portrait, or m_ownPicture.
    int m_bShowPicture = 0;
    CImage* m_pShownPicture = nullptr;
    CImage m_ownPicture;
    CUnit* m_pUnit = nullptr;
    int m_bOwnPicture = 0;
    std::u16string m_strNewPicturePath;
    std::u16string m_strAmountText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnPaint();
    void OnChangeBase();
    void OnChangeD20();
    void OnRerollD20();
    void OnLoadNewImage();
    void OnDetachImage();
    void OnAddDamage();
    void OnSubDamage();

private:
    void ReRankFromFields();
    void SayDamage();
    void DrawPictureBox();
    void ErasePictureBox();
};
