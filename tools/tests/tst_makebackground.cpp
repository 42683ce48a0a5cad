// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Checks two JPEG pictures embedded as resources, and the program that generates the first of
// them. The tests read the bytes with embeddedPicture, look at their marker segments with
// frameMarkers, and turn them into pixels with decode; meanOver then averages areas of those
// pixels. A resource that can't be opened gives empty bytes, which show up as a missing frame
// marker or a decoding error. The tests share no state, so they can run in any order.
const QString embeddedPath = QStringLiteral(":/quizdeck/background.jpg");
const QString embeddedSharperPath = QStringLiteral(":/quizdeck/background@2x.jpg");

struct Decoded {
    QImage image;
    bool progressive = false;
    int components = 0;
    QString error;
};

struct ErrorTrap {
    // Has to stay the first member: libjpeg hands back a pointer to the manager, and trapError
    // casts it to the whole ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's error_exit must not return to its caller, and the default one ends the process. This
// one keeps the message and jumps back into decode, so a bad picture fails one test instead of
// ending the run.
void trapError(j_common_ptr info)
{
    auto *trap = reinterpret_cast<ErrorTrap *>(info->err);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Decoded with libjpeg itself, as the quiz reads it.
Decoded decode(const QByteArray &data)
{
    Decoded result;
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = trapError;
    // setjmp gives 0 when first called and 1 when trapError jumps here. It comes before the first
    // decompress call, since any of those may fail and needs a valid place to jump to.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        result.image = QImage();
        result.error = QString::fromLocal8Bit(trap.message);
        return result;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    result.progressive = info.progressive_mode;
    result.components = info.num_components;
    // jpeg_read_header sets a default output colour space, so the choice goes after it and before
    // jpeg_start_decompress. RGB gives three bytes a pixel, the layout of Format_RGB888.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    result.image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.image.scanLine(int(info.output_scanline));
        // Each call moves output_scanline on by the row it read, which is what ends the loop.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
}

// The frame markers in order, walking the marker segments up to the first scan.
QList<int> frameMarkers(const QByteArray &data)
{
    QList<int> markers;
    // Skips the two-byte start-of-image marker, which has no length field.
    qsizetype at = 2;
    while (at + 4 <= data.size() && uchar(data[at]) == 0xff) {
        const int marker = uchar(data[at + 1]);
        // Coded picture data follows the start of scan (0xda), so lengths can't be followed past
        // it.
        if (marker == 0xda)
            break;
        // 0xc4, 0xc8 and 0xcc lie in the same range but don't start a frame. Of those that do,
        // 0xc0 is baseline and 0xc2 progressive.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            markers.append(marker);
        // The big-endian length counts its own two bytes but not the marker's: length bytes 00 10
        // move on by 2 + 16 = 18.
        at += 2 + (uchar(data[at + 2]) << 8 | uchar(data[at + 3]));
    }
    return markers;
}

QByteArray embeddedPicture(const QString &path = embeddedPath)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Mean {
    double r = 0, g = 0, b = 0;
    double brightness() const { return (r + g + b) / 3; }
};

// The area must be non-empty and inside the image. QRect's bottom and right are inclusive, hence
// the <= in the loops: top 9 and height 654 end at row 662.
Mean meanOver(const QImage &image, const QRect &area)
{
    Mean mean;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            mean.r += qRed(pixel);
            mean.g += qGreen(pixel);
            mean.b += qBlue(pixel);
        }
    }
    const double pixels = double(area.width()) * area.height();
    mean.r /= pixels;
    mean.g /= pixels;
    mean.b /= pixels;
    return mean;
}

} // namespace

class MakeBackgroundTest : public QObject
{
    Q_OBJECT

private slots:
    void embeddedPictureIsABaselineJpegOf1024By768InThreeComponents();
    void pictureIsBlueAndLighterTowardsTheLowerLeft();
    void generatorWritesTheSameBytesOnEveryRun();
    void sharperPictureIsTheSamePictureWithTwiceThePixelsEachWay();
};

void MakeBackgroundTest::embeddedPictureIsABaselineJpegOf1024By768InThreeComponents()
{
    const QByteArray data = embeddedPicture();
    QVERIFY(data.startsWith("\xff\xd8"));
    // Exactly one frame, and that baseline; a progressive file would give 0xc2 here.
    QCOMPARE(frameMarkers(data), QList<int>{0xc0});

    const Decoded decoded = decode(data);
    QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    QCOMPARE(decoded.image.size(), QSize(1024, 768));
    QCOMPARE(decoded.components, 3);
    QVERIFY(!decoded.progressive);
}

// Judged over the part the quiz's window shows: the left 894 columns of rows 9 to 662.
void MakeBackgroundTest::pictureIsBlueAndLighterTowardsTheLowerLeft()
{
    const Decoded decoded = decode(embeddedPicture());
    QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    const QImage &picture = decoded.image;

    const Mean shown = meanOver(picture, QRect(0, 9, 894, 654));
    QVERIFY(shown.b > 1.5 * shown.r);
    QVERIFY(shown.b > 1.2 * shown.g);

    // Both corner areas end at the edges of the shown part: rows 500 to 662 on the left, columns
    // 644 to 893 on the right.
    const Mean lowerLeft = meanOver(picture, QRect(0, 500, 250, 163));
    const Mean upperRight = meanOver(picture, QRect(644, 9, 250, 150));
    const Mean top = meanOver(picture, QRect(0, 9, 894, 60));
    QVERIFY2(
        lowerLeft.brightness() > upperRight.brightness() + 30,
        qPrintable(
            QStringLiteral("%1 vs %2").arg(lowerLeft.brightness()).arg(upperRight.brightness())));
    QVERIFY(lowerLeft.brightness() > top.brightness() + 15);
}

// A fresh run of the generator matches, byte for byte, the picture the build embedded.
void MakeBackgroundTest::generatorWritesTheSameBytesOnEveryRun()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString output = folder.filePath(QStringLiteral("background.jpg"));
    QProcess generator;
    generator.start(QStringLiteral(MAKEBACKGROUND_PATH), {output});
    // -1 waits without a time limit; the result is false if the program couldn't be started.
    QVERIFY(generator.waitForFinished(-1));
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == embeddedPicture());
}

// Baseline and three components like the picture itself; brought down to its size, it differs
// from it only by the JPEG coding and the dithering of either.
void MakeBackgroundTest::sharperPictureIsTheSamePictureWithTwiceThePixelsEachWay()
{
    const QByteArray data = embeddedPicture(embeddedSharperPath);
    QCOMPARE(frameMarkers(data), QList<int>{0xc0});
    const Decoded sharper = decode(data);
    QVERIFY2(sharper.error.isEmpty(), qPrintable(sharper.error));
    QCOMPARE(sharper.image.size(), QSize(2048, 1536));
    QCOMPARE(sharper.components, 3);

    const Decoded picture = decode(embeddedPicture());
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    double difference = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            int sum[3] = {};
            // Averages the 2 x 2 block behind one pixel: (10, 20) is compared with (20, 40), (21,
            // 40), (20, 41) and (21, 41). Dividing by 4.0 keeps the quarters, so a sum of 401
            // counts as 100.25.
            for (const QPoint &at : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb pixel = sharper.image.pixel(2 * x + at.x(), 2 * y + at.y());
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
            const QRgb pixel = picture.image.pixel(x, y);
            difference += std::abs(sum[0] / 4.0 - qRed(pixel))
                          + std::abs(sum[1] / 4.0 - qGreen(pixel))
                          + std::abs(sum[2] / 4.0 - qBlue(pixel));
        }
    }
    const double mean = difference / (1024.0 * 768 * 3);
    QVERIFY2(mean < 2.5, qPrintable(QStringLiteral("mean difference %1 per channel").arg(mean)));
}

QTEST_GUILESS_MAIN(MakeBackgroundTest)
#include "tst_makebackground.moc"
