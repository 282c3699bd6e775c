// Bad input through the real main window and the Properties dialog: every kind of bad picture
// file through the preview box and "load new image", a megabyte of text in every field, and
// numbers beyond 32 bits, typed and pasted.
#include "board/geometry.h"
#include "picture/tests/picture_files.h"
#include "platform/colour.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
// Deliberately not a pure colour; it is compared through Near, since JPEG is lossy and may shift
// each channel a little.
const QColor kPhotoColour(200, 120, 40);
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// A point well inside the portrait of the card in slot 0 on the first page.
const QPoint kPortraitPoint = QPoint(CardOrigin(0, 0).x + 73, CardOrigin(0, 0).y + 120);
// In the main window's pixels, as the click needs it. PreviewCentre subtracts the box's position
// to get the same point within the grabbed box.
const QPoint kInPreview(60, 100);
// The middle of the Properties dialog's picture box, in the box's own pixels.
const QPoint kInPictureBox(68, 85);
// Longer than any dialog here takes to open, work and close, even under the sanitizers.
constexpr int kSlowDialogGuardMilliseconds = 120000;

// Each channel is judged by itself: for a red of 200, values from 194 to 206 pass.
bool Near(QRgb a, QColor b) {
    constexpr int kTolerance = 6;
    return std::abs(qRed(a) - b.red()) <= kTolerance &&
           std::abs(qGreen(a) - b.green()) <= kTolerance &&
           std::abs(qBlue(a) - b.blue()) <= kTolerance;
}

// Top-level windows on screen besides the ones expected: a message box, say.
int StrayWindows(std::initializer_list<const QWidget*> expected) {
    int stray = 0;
    // Hidden windows are skipped, since Qt lists top-level widgets whether or not they are on
    // screen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() &&
            std::find(expected.begin(), expected.end(), window) == expected.end())
            ++stray;
    }
    return stray;
}

struct PictureCase {
    const char* what;
    QString path;
    bool loads;
};

class BadInputTest : public MainWindowFixture {
protected:
    // The files are written once and shared by the tests of this class, which spares each test
    // from encoding the large photo again.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        for (const BadPictureFile& bad : WriteBadPictureFiles(s_dir->path()))
            s_pictures.push_back({bad.what, bad.path, false});
        // 48 megapixels: more than the toolkit decodes whole by default; a phone takes these.
        const QString photo = s_dir->filePath("phone.jpg");
        // 8000 x 6000 is 48,000,000 pixels, or 192 million bytes at 4 bytes a pixel.
        ASSERT_TRUE(WriteSolidJpeg(photo, QSize(8000, 6000), kPhotoColour));
        s_pictures.push_back({"48-megapixel photo", photo, true});
    }
    static void TearDownTestSuite() {
        // The list goes before the folder, as its paths point into it; resetting the QTemporaryDir
        // deletes the files.
        s_pictures.clear();
        s_dir.reset();
    }

    void SetUp() override {
        MainWindowFixture::SetUp();
        SeedRandom(11);
        m_red = s_dir->filePath("red.png");
        m_blue = s_dir->filePath("blue.png");
        ASSERT_TRUE(WriteSolidPicture(m_red, Qt::red));
        ASSERT_TRUE(WriteSolidPicture(m_blue, Qt::blue));
        // The answer is read when the program asks for a file, so a test sets m_answer just before
        // each click or press.
        SetFileDialogAnswer([this](const FileDialogRequest&) { return m_answer; });
        // A message box would wait for a click: it is counted and closed instead.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            // The Properties dialog is recognised by its title and left alone, as it is modal too.
            // This relies on the untranslated title.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->windowTitle() == "Properties")
                return;
            // Counted on each tick that finds it, so a modal window that is no QDialog would add
            // one every 50 milliseconds. Zero at the end of a test means that no such window was
            // found.
            ++m_strayDialogs;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(IDCANCEL);
        });
        m_closer.start(50);
    }
    void TearDown() override {
        // Stopped before the base class takes the window down, so no tick falls into the teardown.
        m_closer.stop();
        MainWindowFixture::TearDown();
    }

    QWidget* Main() { return m_dlg.Widget(); }
    void ClickPreview() {
        QTest::mouseClick(Main()->windowHandle(), Qt::LeftButton, Qt::NoModifier, kInPreview);
    }
    QRgb PreviewCentre() {
        QWidget* box = m_dlg.GetDlgItem(IDC_PREVIEW)->Widget();
        return box->grab().toImage().pixel(kInPreview - box->pos());
    }
    QRgb PortraitShown() { return Board().pixel(kPortraitPoint); }
    static QRgb PictureBoxCentre(QWidget* dialog) {
        // The box is 92 x 105 dialog units, about 138 x 170 pixels, which puts the point near its
        // middle.
        return Control<QWidget>(dialog, IDC_UNIT_PICTURE)->grab().toImage().pixel(kInPictureBox);
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::vector<PictureCase> s_pictures;

    QString m_red;
    QString m_blue;
    std::optional<std::u16string> m_answer;
    QTimer m_closer;
    int m_strayDialogs = 0;
};

std::unique_ptr<QTemporaryDir> BadInputTest::s_dir;
std::vector<PictureCase> BadInputTest::s_pictures;

TEST_F(BadInputTest, EveryPictureFileThroughThePreviewBox) {
    for (const PictureCase& c : s_pictures) {
        // A good picture goes in first, so that a bad file has something to clear; otherwise the 0
        // expected below would hold even if the file had been ignored.
        m_answer = m_blue.toStdU16String();
        ClickPreview();
        ASSERT_EQ(g_bHasPreview, 1) << c.what;
        m_answer = c.path.toStdU16String();
        ClickPreview();
        EXPECT_EQ(g_bHasPreview, c.loads ? 1 : 0) << c.what;
        // The path is remembered even when the file does not load.
        EXPECT_EQ(g_strPreviewPath, c.path.toStdU16String()) << c.what;
        // For a bad file the bare button face must show through; the mask drops the alpha byte
        // before the comparison.
        const QRgb shown = PreviewCentre();
        if (c.loads)
            EXPECT_TRUE(Near(shown, kPhotoColour)) << c.what;
        else
            EXPECT_EQ(shown & 0xFFFFFF, GetSysColour(SysColour::ButtonFace))
                << c.what << ": the box still shows a picture";
        EXPECT_EQ(StrayWindows({Main()}), 0) << c.what;
    }
    EXPECT_EQ(m_strayDialogs, 0);
}

TEST_F(BadInputTest, EveryPictureFileThroughLoadNewImage) {
    for (const PictureCase& c : s_pictures) {
        ClearRoster();
        CUnit* u = AddTestUnit(u"Orc", 7, 3);
        // The unit's own portrait is red and the dialog's picture blue, so a single pixel tells
        // which of them is on view.
        ASSERT_EQ(u->SetPicture(m_red.toStdU16String()), 1);
        const std::u16string path = c.path.toStdU16String();
        RunPropertiesDialog(
            m_dlg, u,
            [&](QWidget* d) {
                if (c.loads) {
                    m_answer = path;
                    Press(d, IDC_UNIT_LOAD_IMAGE);
                    EXPECT_TRUE(Near(PictureBoxCentre(d), kPhotoColour)) << c.what;
                } else {
                    // A failed load first keeps the unit's own portrait in view; after a
                    // picture of the dialog's own it leaves the box empty.
                    m_answer = path;
                    Press(d, IDC_UNIT_LOAD_IMAGE);
                    EXPECT_EQ(PictureBoxCentre(d), kRed) << c.what;
                    m_answer = m_blue.toStdU16String();
                    Press(d, IDC_UNIT_LOAD_IMAGE);
                    m_answer = path;
                    Press(d, IDC_UNIT_LOAD_IMAGE);
                    // Only blue is ruled out here: the blue picture was released by the failed
                    // load and must no longer be drawn.
                    EXPECT_NE(PictureBoxCentre(d), kBlue) << c.what << ": a released picture";
                }
                EXPECT_EQ(QApplication::activeModalWidget(), d) << c.what;
                EXPECT_EQ(StrayWindows({Main(), d}), 0) << c.what;
                // OK is pressed after failed loads as well, to show that accepting the dialog does
                // not cost the unit its portrait.
                Press(d, IDOK);
            },
            kSlowDialogGuardMilliseconds);
        // The unit keeps its portrait unless the new file loads.
        EXPECT_EQ(u->m_bHasPicture, 1) << c.what;
        // 8000 is the photo's width, and 20 that of the red picture from SetUp.
        EXPECT_EQ(u->m_picture.GetWidth(), c.loads ? 8000 : 20) << c.what;
        if (c.loads)
            EXPECT_TRUE(Near(PortraitShown(), kPhotoColour)) << c.what;
        else
            EXPECT_EQ(PortraitShown(), kRed) << c.what;
    }
    EXPECT_EQ(m_strayDialogs, 0);
}

TEST_F(BadInputTest, AMegabyteOfTextInEveryField) {
    const QString letters(1 << 20, QLatin1Char('x'));
    const QString digits(1 << 20, QLatin1Char('9'));
    // The main window: the name is cut when a unit takes it, the initiative stops at the top.
    Control<QAbstractButton>(Main(), IDC_ADD_D20)->setChecked(false);
    Paste(Main(), IDC_ENTRY_NAME, letters);
    EXPECT_EQ(Control<QLineEdit>(Main(), IDC_ENTRY_NAME)->text(),
              QString(kMaxKeptNameLength, QLatin1Char('x')))
        << "the box holds the longest name a recovery file keeps";
    Paste(Main(), IDC_ENTRY_INI, digits);
    Press(Main(), IDC_ADD);
    ASSERT_EQ(g_nUnits, 1);
    CUnit* u = g_bySlot[0];
    EXPECT_EQ(u->m_strName, std::u16string(kMaxNameLength, u'x'));
    EXPECT_EQ(u->m_nBaseIni, kMax);
    Paste(Main(), IDC_ENTRY_INI, letters);
    Press(Main(), IDC_ADD);
    ASSERT_EQ(g_nUnits, 2);
    EXPECT_EQ(g_bySlot[1]->m_nBaseIni, kMax) << "pasted letters count beyond the digits";

    // Properties: the name is kept up to the longest a unit holds and shown on its card; numbers
    // stop at the top.
    QString damageAfterAdd;
    RunPropertiesDialog(
        m_dlg, u,
        [&](QWidget* d) {
            Paste(d, IDC_UNIT_NAME, letters);
            for (int id :
                 {IDC_UNIT_BASE, IDC_UNIT_D20, IDC_UNIT_DAMAGE, IDC_UNIT_MAX, IDC_UNIT_AMOUNT})
                Paste(d, id, digits);
            Press(d, IDC_UNIT_ADD);
            damageAfterAdd = Control<QLineEdit>(d, IDC_UNIT_DAMAGE)->text();
            Paste(d, IDC_UNIT_DAMAGE, digits);
            Press(d, IDOK);
        },
        kSlowDialogGuardMilliseconds);
    EXPECT_EQ(damageAfterAdd, QString::number(kMax));
    EXPECT_EQ(u->m_strName, std::u16string(kMaxKeptNameLength, u'x'));
    EXPECT_EQ(u->m_nBaseIni, kMax);
    EXPECT_EQ(u->m_nD20, kMax);
    EXPECT_EQ(u->m_nIni, kMax);
    EXPECT_EQ(u->m_nDamage, kMax);
    EXPECT_EQ(u->m_nMaxDamage, kMax);
    EXPECT_EQ(u->m_bDead, 1);
    EXPECT_TRUE(InitiativeOrderIsSorted());
}

TEST_F(BadInputTest, NumbersBeyondThirtyTwoBitsStopAtTheEndsOfTheRange) {
    enum class Entry { Typed, Pasted };
    // The two dialogs read a pasted non-digit differently. A Properties field is expected to give
    // -1 for the whole text. The main window's box weighs every character by its distance from
    // '0': "-1" gives -3 * 10 + 1 = -29, and "ab" gives 49 * 10 + 50 = 540. With "-99999999999"
    // the running value starts at -3 and goes on to -21 and -201, staying negative until it stops
    // at the smallest int.
    const struct {
        const char* what;
        QString text;
        Entry entry;
        int decimal;    // what a Properties number field stores
        int initiative; // what the main window's initiative box gives
    } cases[] = {
        {"largest 32-bit value", "2147483647", Entry::Typed, kMax, kMax},
        {"one beyond it", "2147483648", Entry::Typed, kMax, kMax},
        {"twenty nines", "99999999999999999999", Entry::Typed, kMax, kMax},
        {"pasted minus one", "-1", Entry::Pasted, -1, ('-' - '0') * 10 + 1},
        {"typed minus one loses its sign", "-1", Entry::Typed, 1, 1},
        {"pasted letters", "ab", Entry::Pasted, -1, ('a' - '0') * 10 + ('b' - '0')},
        {"typed letters leave the box empty", "ab", Entry::Typed, 0, 0},
        {"pasted sign before digits beyond 32 bits", "-99999999999", Entry::Pasted, -1, kMin},
    };
    // Without the d20 roll, the unit's initiative equals its base, so both can be checked against
    // the same number.
    Control<QAbstractButton>(Main(), IDC_ADD_D20)->setChecked(false);
    for (const auto& c : cases) {
        ClearRoster();
        // The field is emptied first, so that nothing left in it mixes with the new text. For
        // typed letters, which the field refuses, this leaves it empty, and that reads as 0.
        const auto enter = [&](QWidget* dialog, int id) {
            QLineEdit* field = Control<QLineEdit>(dialog, id);
            field->clear();
            if (c.entry == Entry::Typed)
                Type(dialog, id, c.text);
            else
                Paste(dialog, id, c.text);
        };
        enter(Main(), IDC_ENTRY_INI);
        Press(Main(), IDC_ADD);
        ASSERT_EQ(g_nUnits, 1) << c.what;
        CUnit* u = g_bySlot[0];
        EXPECT_EQ(u->m_nBaseIni, c.initiative) << c.what;
        EXPECT_EQ(u->m_nIni, c.initiative) << c.what;

        QString result, added, subtracted;
        RunPropertiesDialog(m_dlg, u, [&](QWidget* d) {
            enter(d, IDC_UNIT_BASE);
            enter(d, IDC_UNIT_D20);
            // Read before OK is pressed: the result has to follow the two fields while they are
            // being edited.
            result = Control<QLineEdit>(d, IDC_UNIT_RESULT)->text();
            // Damage is set back to 2 before each button, so the addition and the subtraction
            // start from the same value.
            Control<QLineEdit>(d, IDC_UNIT_DAMAGE)->setText("2");
            enter(d, IDC_UNIT_AMOUNT);
            Press(d, IDC_UNIT_ADD);
            added = Control<QLineEdit>(d, IDC_UNIT_DAMAGE)->text();
            Control<QLineEdit>(d, IDC_UNIT_DAMAGE)->setText("2");
            enter(d, IDC_UNIT_AMOUNT);
            Press(d, IDC_UNIT_SUB);
            subtracted = Control<QLineEdit>(d, IDC_UNIT_DAMAGE)->text();
            enter(d, IDC_UNIT_DAMAGE);
            enter(d, IDC_UNIT_MAX);
            Press(d, IDOK);
        });
        // For -1 the sum is -2, adding to 2 gives 1 and subtracting gives 3. For the largest int
        // the sum and the addition stay at the top, while 2 minus it is negative and is held at 0.
        const int twice = SaturatingAdd(c.decimal, c.decimal);
        EXPECT_EQ(result, QString::number(twice)) << c.what;
        EXPECT_EQ(added, QString::number(SaturatingAdd(2, c.decimal))) << c.what;
        EXPECT_EQ(subtracted, QString::number(std::max(2 - c.decimal, 0))) << c.what;
        EXPECT_EQ(u->m_nBaseIni, c.decimal) << c.what;
        EXPECT_EQ(u->m_nD20, c.decimal) << c.what;
        EXPECT_EQ(u->m_nIni, twice) << c.what;
        EXPECT_EQ(u->m_nDamage, c.decimal) << c.what;
        EXPECT_EQ(u->m_nMaxDamage, c.decimal) << c.what;
        // Damage and maximum are equal here, which counts as dead except when both are 0.
        EXPECT_EQ(u->m_bDead, c.decimal != 0 ? 1 : 0) << c.what;
        // The card shows the extremes as well: a repaint with them trips nothing.
        m_dlg.PaintBoard(0);
    }
}

} // namespace
