// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glyphs.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cstring>

using namespace formkit;

namespace {

// Checks the drawn pictures behind the icons by reading their pixels: sizes at several scales,
// clear and opaque parts, grey disabled forms and the icons' colour count. Most tests take an icon
// from a data table, ask it for a pixmap and pass that through straightImage, so that colours are
// read without alpha multiplied in. One test instead starts this program again as a child, which
// main recognises by its argument and ends right after making an icon.
QImage straightImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Tells whether at least one pixel has an alpha from low to high, both included: 255, 255 looks
// for an opaque pixel, 0, 0 for a clear one, and 1, 254 for a blended edge.
bool hasAlpha(const QImage &image, int low, int high)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha >= low && alpha <= high)
                return true;
        }
    }
    return false;
}

// True when the image is nothing but a smaller one with every pixel doubled.
bool isPixelDoubled(const QImage &image)
{
    // Steps from one 2 x 2 block to the next, so a 36 x 36 image is compared as 18 x 18 blocks. An
    // odd last row or column is left out.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                || image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    }
    return true;
}

// Takes the image to be square: the last column number serves as the last row number too.
bool cornersClear(const QImage &image)
{
    const int last = image.width() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(last, 0)) == 0
           && qAlpha(image.pixel(0, last)) == 0 && qAlpha(image.pixel(last, last)) == 0;
}

} // namespace

class GlyphsTest : public QObject
{
    Q_OBJECT

private slots:
    void aProgramEndingRightAfterMakingItsIconEndsCleanly();
    // Qt Test finds a test's table by the _data suffix, so each test that shares the picture table
    // needs its own forwarding slot.
    void drawsEveryPictureAtItsDesignSize_data() { addEveryPicture(); }
    void drawsEveryPictureAtItsDesignSize();
    void drawsEveryPictureAfreshAtDoubleScale_data() { addEveryPicture(); }
    void drawsEveryPictureAfreshAtDoubleScale();
    void paintsTheSamePixelsAsThePixmapOnAScaledDevice_data() { addEveryPicture(); }
    void paintsTheSamePixelsAsThePixmapOnAScaledDevice();
    void givesPhysicalSizedPixmapsAtFractionalScales_data();
    void givesPhysicalSizedPixmapsAtFractionalScales();

    void greyedGlyphIsGreyAndNotTheNormalPicture_data();
    void greyedGlyphIsGreyAndNotTheNormalPicture();

    void iconDesignFormUsesAtMostSixteenColoursUnblended_data();
    void iconDesignFormUsesAtMostSixteenColoursUnblended();
    void questionMarkHasAClearGroundAtEverySize_data();
    void questionMarkHasAClearGroundAtEverySize();

private:
    static void addEveryPicture();
};

// Fills the table shared by three tests: each picture with the side, in pixels, of the size it was
// designed for, 18 for glyphs and 32 for icons.
void GlyphsTest::addEveryPicture()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("designSize");
    QTest::newRow("help") << glyphIcon(Glyph::Help) << 18;
    QTest::newRow("retry") << glyphIcon(Glyph::Retry) << 18;
    QTest::newRow("abort") << glyphIcon(Glyph::Abort) << 18;
    QTest::newRow("yes") << glyphIcon(Glyph::Yes) << 18;
    QTest::newRow("close") << glyphIcon(Glyph::Close) << 18;
    QTest::newRow("question mark icon") << questionMarkIcon() << 32;
    QTest::newRow("gridgame icon") << gridgameIcon() << 32;
}

// A real picture: some pixels fully drawn and some ground left clear, in both modes.
void GlyphsTest::drawsEveryPictureAtItsDesignSize()
{
    QFETCH(QIcon, icon);
    QFETCH(int, designSize);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // With no scale given, the pixmap follows the application's own ratio, so the exact size
        // below holds at a ratio of 1.
        const QImage image = straightImage(icon.pixmap(QSize(designSize, designSize), mode));
        QCOMPARE(image.size(), QSize(designSize, designSize));
        QVERIFY(hasAlpha(image, 255, 255));
        QVERIFY(hasAlpha(image, 0, 0));
    }
}

// At twice the scale the pixmap has twice the pixels and real detail in them, not the
// design-size picture blown up.
void GlyphsTest::drawsEveryPictureAfreshAtDoubleScale()
{
    QFETCH(QIcon, icon);
    QFETCH(int, designSize);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QPixmap pixmap = icon.pixmap(QSize(designSize, designSize), 2.0, mode);
        QCOMPARE(pixmap.size(), QSize(2 * designSize, 2 * designSize));
        // The ratio has to be set as well as the size: 36 pixels at ratio 2 take up 18 units on
        // screen, while at ratio 1 the picture would show twice as large.
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        const QImage image = straightImage(pixmap);
        QVERIFY(hasAlpha(image, 255, 255));
        QVERIFY(!isPixelDoubled(image));
    }
}

// Painting an icon straight onto a device and asking it for a pixmap are two ways to the same
// picture; this holds them to identical pixels.
void GlyphsTest::paintsTheSamePixelsAsThePixmapOnAScaledDevice()
{
    QFETCH(QIcon, icon);
    QFETCH(int, designSize);
    // For a design size of 18 the canvas has 36 x 36 pixels, but the ratio of 2 lets the painter
    // below work in units of 18 x 18.
    QImage canvas(2 * designSize, 2 * designSize, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2.0);
    // A new QImage holds undefined pixels, so it must be cleared before the comparison means
    // anything.
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(0, 0, designSize, designSize));
    }
    const QImage expected = straightImage(icon.pixmap(QSize(designSize, designSize), 2.0));
    // Both sides are brought to the same format first, since images of different formats do not
    // compare equal. Checking the size on its own gives a clearer message than the pixel
    // comparison.
    QCOMPARE(canvas.convertToFormat(QImage::Format_ARGB32).size(), expected.size());
    QVERIFY(canvas.convertToFormat(QImage::Format_ARGB32) == expected);
}

void GlyphsTest::givesPhysicalSizedPixmapsAtFractionalScales_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("designSize");
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.25, 1.5}) {
        QTest::addRow("retry at %.2f", scale) << glyphIcon(Glyph::Retry) << 18 << scale;
        QTest::addRow("close at %.2f", scale) << glyphIcon(Glyph::Close) << 18 << scale;
        QTest::addRow("question mark at %.2f", scale) << questionMarkIcon() << 32 << scale;
    }
}

void GlyphsTest::givesPhysicalSizedPixmapsAtFractionalScales()
{
    QFETCH(QIcon, icon);
    QFETCH(int, designSize);
    QFETCH(qreal, scale);
    const QPixmap pixmap = icon.pixmap(QSize(designSize, designSize), scale);
    // Halves round up here: 18 at 1.25 is 22.5 and must give 23 pixels, while 18 at 1.5 gives 27
    // and 32 at 1.25 gives 40.
    const int physical = qRound(designSize * scale);
    QCOMPARE(pixmap.size(), QSize(physical, physical));
    QVERIFY(hasAlpha(straightImage(pixmap), 255, 255));
}

void GlyphsTest::greyedGlyphIsGreyAndNotTheNormalPicture_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::newRow("help") << Glyph::Help;
    QTest::newRow("retry") << Glyph::Retry;
    QTest::newRow("abort") << Glyph::Abort;
    QTest::newRow("yes") << Glyph::Yes;
    QTest::newRow("close") << Glyph::Close;
}

void GlyphsTest::greyedGlyphIsGreyAndNotTheNormalPicture()
{
    QFETCH(Glyph, glyph);
    const QIcon icon = glyphIcon(glyph);
    for (const qreal scale : {1.0, 2.0}) {
        const QImage normal = straightImage(icon.pixmap(QSize(18, 18), scale, QIcon::Normal));
        const QImage greyed = straightImage(icon.pixmap(QSize(18, 18), scale, QIcon::Disabled));
        QCOMPARE(greyed.size(), normal.size());
        // Guards against a disabled form that is simply the normal one handed back.
        QVERIFY(greyed != normal);
        for (int y = 0; y < greyed.height(); ++y) {
            for (int x = 0; x < greyed.width(); ++x) {
                const QRgb pixel = greyed.pixel(x, y);
                // Colours of nearly clear pixels are too coarse to judge: at alpha 15, one step of
                // a premultiplied channel is 255 / 15 = 17 levels, well over the limit of 6 below.
                if (qAlpha(pixel) < 16)
                    continue;
                // The distance between the strongest and weakest channel, 0 for pure grey. A pixel
                // of 120, 124, 119 has a spread of 5 and passes; 0, 0, 128 has 128 and fails.
                const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})
                                   - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                QVERIFY2(spread <= 6,
                         qPrintable(QStringLiteral("coloured pixel at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

void GlyphsTest::iconDesignFormUsesAtMostSixteenColoursUnblended_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::newRow("question mark") << questionMarkIcon();
    QTest::newRow("gridgame") << gridgameIcon();
}

// The 32 x 32 form is a 16-colour icon: every pixel either clear or one of at most 16
// opaque colours, nothing half-blended into the ground.
void GlyphsTest::iconDesignFormUsesAtMostSixteenColoursUnblended()
{
    QFETCH(QIcon, icon);
    const QImage image = straightImage(icon.pixmap(QSize(32, 32)));
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255,
                     qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
            // Clear pixels stay out of the set, so the ground does not use up one of the sixteen
            // colours.
            if (qAlpha(pixel) == 255)
                colours.insert(pixel);
        }
    }
    // A single flat colour would meet the upper limit without being a picture.
    QVERIFY(colours.size() >= 2);
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

void GlyphsTest::questionMarkHasAClearGroundAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// Clear corners at every size; above the design size the edges are smooth, not stepped.
void GlyphsTest::questionMarkHasAClearGroundAtEverySize()
{
    QFETCH(int, size);
    const QImage image = straightImage(questionMarkIcon().pixmap(QSize(size, size)));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(cornersClear(image));
    QVERIFY(hasAlpha(image, 255, 255));
    // Sizes 16 and 32 are left out of this check; from 48 up at least one partly clear pixel is
    // required.
    if (size > 32)
        QVERIFY(hasAlpha(image, 1, 254));
}

// A program icon is drawn on a thread as it is made; a program may end before that is done.
void GlyphsTest::aProgramEndingRightAfterMakingItsIconEndsCleanly()
{
    // Whether the program ends before the drawing does is a matter of timing, so one run proves
    // little; twelve give the bad order more chances to occur.
    for (int run = 0; run < 12; ++run) {
        QProcess program;
        // Runs this same test binary; the argument makes main leave before any test starts, so the
        // child does not start children of its own.
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--end-after-icon")});
        QVERIFY(program.waitForFinished(30000));
        // A crash shows here, while an exit code other than 0 below would mean the icon came out
        // null.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
}

// Written out instead of using QTEST_MAIN, because the child mode must be caught before Qt Test
// sees an argument it does not know.
int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--end-after-icon") == 0) {
        QApplication application(argc, argv);
        // Returning at once is the point: the application object is destroyed right after the icon
        // is made.
        return questionMarkIcon().isNull() ? 1 : 0;
    }
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    GlyphsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_glyphs.moc"
