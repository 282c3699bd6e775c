#include "ui/unit_info_dlg.h"

#include "roster/roster.h"
#include "screen_reader/announcer.h"
#include "ui/picture_chooser.h"
#include "ui/resource.h"
#include "ui/resources.h"

#include <QCoreApplication>

#include <algorithm>
#include <cassert>
#include <optional>

CDC* g_pPictureBoxDC = nullptr;

namespace {

// The portrait fills a fixed rectangle inside the box's one-pixel frame.
constexpr int kPictureLeft = 1;
constexpr int kPictureTop = 1;
constexpr int kPictureWidth = 136;
constexpr int kPictureHeight = 169;

} // namespace

UnitInfoDlg::UnitInfoDlg(CWnd* pParent) : CDialog(UnitInfoTemplate(), pParent) {}

UnitInfoDlg::~UnitInfoDlg() {
    g_pPictureBoxDC = nullptr;
    if (m_bOwnPicture)
        m_ownPicture.Destroy();
    m_bOwnPicture = 0;
    m_bShowPicture = 0;
}

const MessageMap& UnitInfoDlg::GetMessageMap() const {
    static const MessageMap map{
        &CDialog::GetMessageMap(),
        {
            MapPaint<UnitInfoDlg>(&UnitInfoDlg::OnPaint),
            MapChange<UnitInfoDlg>(IDC_UNIT_BASE, &UnitInfoDlg::OnChangeBase),
            MapChange<UnitInfoDlg>(IDC_UNIT_D20, &UnitInfoDlg::OnChangeD20),
            MapCommand<UnitInfoDlg>(IDC_UNIT_REROLL, &UnitInfoDlg::OnRerollD20),
            MapCommand<UnitInfoDlg>(IDC_UNIT_LOAD_IMAGE, &UnitInfoDlg::OnLoadNewImage),
            MapCommand<UnitInfoDlg>(IDC_UNIT_DETACH, &UnitInfoDlg::OnDetachImage),
            MapCommand<UnitInfoDlg>(IDC_UNIT_ADD, &UnitInfoDlg::OnAddDamage),
            MapCommand<UnitInfoDlg>(IDC_UNIT_SUB, &UnitInfoDlg::OnSubDamage),
        }};
    return map;
}

void UnitInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UNIT_PICTURE, m_wndPictureBox);
    DDX_Text(pDX, IDC_UNIT_NAME, m_strNameText);
    DDX_Text(pDX, IDC_UNIT_BASE, m_strBaseText);
    DDX_Text(pDX, IDC_UNIT_D20, m_strD20Text);
    DDX_Text(pDX, IDC_UNIT_RESULT, m_strResultText);
    DDX_Text(pDX, IDC_UNIT_ORDER, m_strOrderText);
    DDX_Text(pDX, IDC_UNIT_DAMAGE, m_strDamageText);
    DDX_Text(pDX, IDC_UNIT_MAX, m_strMaxText);
    DDX_Text(pDX, IDC_UNIT_AMOUNT, m_strAmountText);
}

bool UnitInfoDlg::PreTranslateMessage(const KeyMessage& message) {
    // Enter in the amount field counts a hit and keeps the dialog open for the next one. With Alt
    // held it is a system key, which the dialog's own handling leaves alone.
    if (message.key == VirtualKey::Return && !message.alt && message.focusId == IDC_UNIT_AMOUNT) {
        OnAddDamage();
        return true;
    }
    return CDialog::PreTranslateMessage(message);
}

void UnitInfoDlg::OnPaint() {
    CDialog::OnPaint();
    DrawPictureBox();
}

void UnitInfoDlg::OnChangeBase() {
    ReRankFromFields();
}

void UnitInfoDlg::OnChangeD20() {
    ReRankFromFields();
}

void UnitInfoDlg::ReRankFromFields() {
    assert(m_pUnit && "the editor names the unit before the dialog opens");
    UpdateData(/*saveAndValidate=*/true);
    const int initiative = SaturatingAdd(ParseDecimal(m_strBaseText), ParseDecimal(m_strD20Text));
    FormatDecimal(initiative, m_strResultText);
    FormatDecimal(ChangeInitiative(m_pUnit, initiative), m_strOrderText);
    UpdateData(/*saveAndValidate=*/false);
}

void UnitInfoDlg::OnRerollD20() {
    UpdateData(/*saveAndValidate=*/true);
    FormatDecimal(RollD20(), m_strD20Text);
    UpdateData(/*saveAndValidate=*/false);
    // Writing the field raised no change handler, so the re-ranking is asked for here.
    OnChangeD20();
}

void UnitInfoDlg::OnAddDamage() {
    UpdateData(/*saveAndValidate=*/true);
    FormatDecimal(SaturatingAdd(ParseDecimal(m_strDamageText), ParseDecimal(m_strAmountText)),
                  m_strDamageText);
    m_strAmountText.clear();
    UpdateData(/*saveAndValidate=*/false);
    SayDamage();
}

void UnitInfoDlg::SayDamage() {
    // The focus stays in the amount box, which has just been emptied: a screen reader would
    // otherwise say nothing of the sum.
    Announce(Widget(), QCoreApplication::translate("Properties", "Damage %1 of %2.")
                           .arg(QString::fromStdU16String(m_strDamageText),
                                QString::fromStdU16String(m_strMaxText))
                           .toStdU16String());
}

void UnitInfoDlg::OnSubDamage() {
    UpdateData(/*saveAndValidate=*/true);
    const int damage =
        SaturatingSubtract(ParseDecimal(m_strDamageText), ParseDecimal(m_strAmountText));
    FormatDecimal(std::max(damage, 0), m_strDamageText);
    m_strAmountText.clear();
    UpdateData(/*saveAndValidate=*/false);
    SayDamage();
}

void UnitInfoDlg::OnLoadNewImage() {
    if (const std::optional<std::u16string> path = ChoosePictureFile()) {
        const bool hadOwnPicture = m_bOwnPicture;
        if (m_bOwnPicture) {
            m_ownPicture.Destroy();
            m_bOwnPicture = 0;
        }
        m_strNewPicturePath = *path;
        if (m_ownPicture.Load(m_strNewPicturePath) == 0) {
            m_bOwnPicture = 1;
            m_pShownPicture = &m_ownPicture;
            m_bShowPicture = 1;
        } else if (hadOwnPicture) {
            // The picture on screen was just released; the box must not go on showing it.
            ErasePictureBox();
        }
    }
    DrawPictureBox();
}

void UnitInfoDlg::OnDetachImage() {
    if (m_bOwnPicture) {
        m_bOwnPicture = 0;
        m_ownPicture.Destroy();
    }
    m_bShowPicture = 0;
    ErasePictureBox();
}

void UnitInfoDlg::DrawPictureBox() {
    if (!m_bShowPicture)
        return;
    assert(m_pShownPicture && "a shown picture is named before the dialog opens");
    if (!g_pPictureBoxDC)
        g_pPictureBoxDC = m_wndPictureBox.GetDC();
    m_pShownPicture->Draw(g_pPictureBoxDC, kPictureLeft, kPictureTop, kPictureWidth,
                          kPictureHeight);
}

void UnitInfoDlg::ErasePictureBox() {
    // The box's place is measured, not derived from frame sizes of the window decoration.
    CRect box;
    m_wndPictureBox.GetWindowRect(&box);
    ScreenToClient(&box);
    InvalidateRect(&box, /*erase=*/true);
}
