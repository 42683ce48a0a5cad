// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture control and its decoding: good data shows, bad data is refused without taking the
// program down.
#include "colors.h"
#include "form.h"
#include "imagebox.h"
#include "jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

namespace {

// Checks decodeJpeg and the ImageBox control with pictures made in memory. The encode helper turns
// the four-coloured picture from quarters into JPEG bytes, which the tests decode, damage or load
// into a control; pixels are then compared through near, as JPEG does not keep them exactly. What
// a refused picture prints is caught by pointing stderr at a file for the length of one call.
QByteArray encode(const QImage &image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    // A helper that returns a value cannot use QVERIFY, so a failure here ends the program.
    if (!writer.write(image))
        qFatal("cannot encode test picture: %s", qPrintable(writer.errorString()));
    return bytes;
}

// Four flat blocks of 32 x 24 pixels: red and blue on top, green and near white below. A mirrored,
// shifted or channel-swapped picture therefore puts a clearly wrong colour at a tested point.
QImage quarters()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           x < 32 ? (y < 24 ? qRgb(200, 30, 30) : qRgb(30, 200, 30))
                                  : (y < 24 ? qRgb(30, 30, 200) : qRgb(240, 240, 240)));
    }
    return image;
}

// Allows each channel to be off by up to 11, and ignores alpha: 200 against 211 passes, 200
// against 212 does not.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12
           && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// Runs f with stderr going to a file, and returns what it wrote.
template <typename F>
QByteArray captureStderr(F f)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file");
    // Text already waiting in the buffer belongs to the real stderr and must leave before the
    // switch.
    fflush(stderr);
    // Keeps a second descriptor for the real stderr, since the next line replaces the first.
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    f();
    // Flushed again before switching back, or the last of f's output could miss the file.
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Both descriptors share one file position, which the writing has moved to the end.
    file.seek(0);
    return file.readAll();
}

} // namespace

class JpegPicture : public QObject
{
    Q_OBJECT

private slots:
    void aBaselineOrProgressiveJpegDecodesToItsPixels_data();
    void aBaselineOrProgressiveJpegDecodesToItsPixels();
    void damagedDataIsRefusedWithAReason_data();
    void damagedDataIsRefusedWithAReason();
    void aRefusedPictureLeavesTheControlEmptyWithOneLineOnStderr();
    void thePictureIsDrawnUnscaledFromTheTopLeftAndClipped();
    void aPictureGivenBackOnceDrawnIsKeptWhereItsFormScrolls_data();
    void aPictureGivenBackOnceDrawnIsKeptWhereItsFormScrolls();
};

void JpegPicture::aBaselineOrProgressiveJpegDecodesToItsPixels_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::newRow("baseline") << false;
    QTest::newRow("progressive") << true;
}

void JpegPicture::aBaselineOrProgressiveJpegDecodesToItsPixels()
{
    QFETCH(bool, progressive);
    const QImage source = quarters();
    QString error;
    const QImage decoded = formkit::decodeJpeg(encode(source, progressive), &error);
    QVERIFY2(!decoded.isNull(), qPrintable(error));
    QCOMPARE(decoded.size(), source.size());
    QCOMPARE(decoded.format(), QImage::Format_RGB888);
    // One point well inside each quarter, away from the borders where JPEG blurs colours into each
    // other.
    for (const QPoint p : {QPoint(8, 8), QPoint(56, 8), QPoint(8, 40), QPoint(56, 40)})
        QVERIFY2(near(decoded.pixel(p), source.pixel(p)),
                 qPrintable(QString::number(decoded.pixel(p), 16)));
}

void JpegPicture::damagedDataIsRefusedWithAReason_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = encode(quarters());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a jpeg") << QByteArray("GIF89a this is not a JPEG at all");
    QTest::newRow("header only") << good.left(20);
    QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    // From a third of the way in, every seventh byte is overwritten. The last two bytes are
    // spared, so the end marker is still there and the data is not merely cut short.
    QByteArray scrambled = good;
    for (qsizetype i = scrambled.size() / 3; i < scrambled.size() - 2; i += 7)
        scrambled[i] = char(0xFF);
    QTest::newRow("scrambled scan") << scrambled;
    QByteArray huge = good;
    // Finds the marker that opens a baseline frame; encode writes baseline unless told otherwise.
    // Two bytes of marker, two of length and one of precision come first, which puts the height at
    // offsets 5 and 6.
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(sof > 0);
    huge[sof + 5] = char(0xFF), huge[sof + 6] = char(0xFF); // height 65535
    QTest::newRow("absurd size") << huge;
}

void JpegPicture::damagedDataIsRefusedWithAReason()
{
    QFETCH(QByteArray, data);
    QString error;
    const QImage decoded = formkit::decodeJpeg(data, &error);
    QVERIFY(decoded.isNull());
    QVERIFY(!error.isEmpty());
}

void JpegPicture::aRefusedPictureLeavesTheControlEmptyWithOneLineOnStderr()
{
    formkit::ImageBox box;
    box.setObjectName(QStringLiteral("Image1"));
    // Starts as true so that only a refusal by loadJpeg can make it false.
    bool loaded = true;
    const QByteArray printed =
        captureStderr([&] { loaded = box.loadJpeg(QByteArray("\xFF\xD8\xFF\xE0 broken", 10)); });
    QVERIFY(!loaded);
    QVERIFY(box.picture().isNull());
    QCOMPARE(printed.count('\n'), 1);
    // The line opens with the control's object name, which tells the reader which picture was
    // refused.
    QVERIFY2(printed.startsWith("Image1: "), printed.constData());

    // The control still works afterwards.
    QVERIFY(box.loadJpeg(encode(quarters())));
    QCOMPARE(box.picture().size(), QSize(64, 48));
}

void JpegPicture::thePictureIsDrawnUnscaledFromTheTopLeftAndClipped()
{
    QWidget parent;
    parent.resize(40, 30);
    formkit::ImageBox box(&parent);
    // The control begins 8 rows above its parent and is 50 wide, narrower than the 64 of the
    // picture.
    box.setGeometry(0, -8, 50, 60);
    QVERIFY(box.loadJpeg(encode(quarters())));
    const QImage shown = parent.grab().toImage();
    QCOMPARE(shown.size(), QSize(40, 30));
    // Parent row y shows picture row y + 8; the picture's right part is clipped by the control.
    QVERIFY(near(shown.pixel(5, 5), quarters().pixel(5, 13)));
    // Row 20 + 8 = 28 lies in the green quarter; without the shift, row 20 would still be red.
    QVERIFY(near(shown.pixel(5, 20), quarters().pixel(5, 28)));
    QVERIFY(near(shown.pixel(35, 5), quarters().pixel(35, 13)));
    // Grabbed by itself, the control shows its full 50 x 60, including what its parent cuts off.
    const QImage control = box.grab().toImage();
    QCOMPARE(control.size(), QSize(50, 60));
    QVERIFY(near(control.pixel(49, 10), quarters().pixel(49, 10)));
}

void JpegPicture::aPictureGivenBackOnceDrawnIsKeptWhereItsFormScrolls_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a form that fits") << QSize(200, 150) << false;
    // Scrolling paints the picture again at every step.
    QTest::newRow("a form larger than the screen") << QSize(4000, 3000) << true;
}

void JpegPicture::aPictureGivenBackOnceDrawnIsKeptWhereItsFormScrolls()
{
    QFETCH(QSize, client);
    QFETCH(bool, kept);
    QWidget form;
    formkit::setupForm(&form, {"Form1",
                               "Форма",
                               {0, 0},
                               client,
                               formkit::TColor::clBtnFace,
                               formkit::TitleBar::MenuAndMinimize});
    // The form owns the control and deletes it.
    auto *image = new formkit::ImageBox(&form);
    image->setGeometry(0, 0, 64, 48);
    QVERIFY(image->loadJpeg(encode(quarters())));
    image->setKeepsPictures(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Grabbing paints the control, so the picture has been drawn at least once by now.
    QVERIFY(!image->grab().isNull());
    // A form too large for the screen ends up at another size than asked for, perhaps only some
    // time after being shown, hence the waiting comparison.
    QTRY_COMPARE(form.size() != client, kept);
    // Painted once more, at once, now that the form's size has settled; only then is it checked
    // whether the picture is still held.
    image->repaint();
    QCOMPARE(image->holdsPictures(), kept);
}

QTEST_MAIN(JpegPicture)
#include "tst_jpegpicture.moc"
