// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The questions' pictures read from the quiz file's folder: every format, the reduced JPEG
// decoding, and every refusal at its line, the whole quiz refused with it.
#include "questionpictures.h"
#include "quizfile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace quiz;

namespace {

// A drawing whose halves differ, so that a picture turned or cut shows.
QImage drawing(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds whatever was in its memory, and the painter covers the left half alone,
    // so the white has to be laid first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // For 120×80 the columns 0 to 59 turn blue and 60 to 119 stay white; decodesEveryFormat
    // samples one point in each half.
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::blue);
    return image;
}

// Saves through a buffer, so no file is involved. A failure ends the run with qFatal, since
// QVERIFY returns without a value and cannot stand in a function that returns the bytes.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("cannot write a %s picture for the test", format);
    return bytes;
}

// One frame of two colours, 2×1 pixels, red then green; a second frame all blue after it.
QByteArray twoFrameGif()
{
    // The length is given because the bytes hold zeros, and a plain C string would end at the
    // first of them.
    QByteArray gif("GIF89a\x02\x00\x01\x00\x80\x00\x00", 13);
    gif += QByteArray("\xFF\x00\x00\x00\xFF\x00", 6); // the global table: red, green
    // Appends one image to gif, so the order of the calls is the order of the frames. With an
    // empty table the frame takes the global colours, otherwise its own table follows the flag
    // byte. The data bytes 0x44 0x0A, read from the lowest bit up in threes, give 4, 0, 1, 5:
    // clear, first colour, second colour, end.
    auto frame = [&gif](const QByteArray &table) {
        gif += QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00", 9);
        gif += table.isEmpty() ? QByteArray(1, '\x00') : QByteArray(1, '\x80') + table;
        // LZW, minimum code size 2: clear (4), the indices, end (5), as 3-bit codes.
        gif += QByteArray("\x02\x02\x44\x0A\x00", 5);
    };
    frame({});
    // Both entries of this table are blue, so a decoder that took the second frame would fail the
    // test's check for a red and a green pixel.
    frame(QByteArray("\x00\x00\xFF\x00\x00\xFF", 6));
    gif += ';';
    return gif;
}

// The checksum PNG puts after each chunk, worked out bit by bit without a table: the register
// starts as all ones and is inverted at the end.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be widened
        // with ones and spoil the upper 24 bits.
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG's signature and header, for a picture of the given size, and an empty data chunk.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The checksum covers a chunk's type and data but not its length, so these are gathered apart
    // and the length goes straight into png below.
    QByteArray chunk("IHDR");
    // PNG stores numbers with the highest byte first: 10000 becomes 00 00 27 10.
    for (quint32 v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk += char((v >> shift) & 0xFF);
    }
    chunk += QByteArray("\x08\x02\x00\x00\x00", 5);
    // The eight bytes of the signature, then the header's length: 0x0D is 13, the two sizes of 4
    // bytes and the 5 bytes after them.
    QByteArray png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0D", 12);
    png += chunk;
    // The sums are worked out properly so that the size is what a reader objects to, not a damaged
    // header. In all 45 bytes stand for a picture of 50 million pixels.
    const quint32 crc = crc32(chunk);
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((crc >> shift) & 0xFF);
    png += QByteArray("\x00\x00\x00\x00IDAT", 8);
    const quint32 dataCrc = crc32("IDAT");
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((dataCrc >> shift) & 0xFF);
    return png;
}

// A JPEG whose frame header says another size.
QByteArray jpegSaying(QByteArray jpeg, quint16 width, quint16 height)
{
    // A frame header is the marker (2 bytes), the segment's length (2), the sample precision (1),
    // then the height and the width, hence the offsets 5 to 8 with the height first. The array is
    // a copy, so the caller's picture stays as it was.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0)
        qFatal("no baseline frame header in the test's JPEG");
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

// With QUESTIONPICTURE_SEED_DIR set, every picture of the tables is also written there, as the
// fuzz target's seed corpus (scripts/fuzz).
void seed(const QByteArray &bytes)
{
    // The size limit keeps the padded file of over 20 MiB out of the corpus. A file is named by
    // the hash of its bytes, so the same picture from two rows is stored once. A failed open is
    // passed over: no test result depends on the corpus.
    const QString dir = qEnvironmentVariable("QUESTIONPICTURE_SEED_DIR");
    if (dir.isEmpty() || bytes.size() > 100000)
        return;
    QFile file(QDir(dir).filePath(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

bool write(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made on the way, so a row may put its file into a subfolder. If that
    // fails the open fails too, and the caller sees false. Empty bytes count as written, which the
    // row "empty file" needs.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString quizWithPicture(const QString &name)
{
    // The picture stands on the fifth line, in the second question of the one topic; that is why
    // the tests expect «Строка 5» and look at images[0][1].
    return QStringLiteral("Тема: Геометрия\n№1\nНайдите угол.\n№2\nРисунок: %1\nЧему равен x?\n")
        .arg(name);
}

} // namespace

class QuestionPictures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared; a slot ending in _data fills
    // the table for the one of the same name without the ending.
    void decodesEveryFormat_data();
    void decodesEveryFormat();
    void jpegDecodesAtAReducedScaleWhereThatIsEnough();
    void refuses_data();
    void refuses();
    void aLinkOutOfTheFolderIsRefusedOneInsideIsRead();
    void everyPictureIsReadAndErrorsComeInTheOrderOfTheLines();
    void theExamplesPicturesAreRead();
};

void QuestionPictures::decodesEveryFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The box the picture has to fit into, given to decodePicture. The rows with a box of
    // 1000×1000 show that a small picture is not enlarged to fill it.
    QTest::addColumn<QSize>("most");
    QTest::addColumn<QSize>("expected");
    const QImage picture = drawing(QSize(120, 80));
    QTest::newRow("png") << encoded(picture, "png") << QSize(1000, 1000) << QSize(120, 80);
    QTest::newRow("bmp") << encoded(picture, "bmp") << QSize(1000, 1000) << QSize(120, 80);
    QTest::newRow("jpeg") << encoded(picture, "jpeg") << QSize(1000, 1000) << QSize(120, 80);
    // The Windows build's Qt may be made without its GIF reader.
    if (QImageReader::supportedImageFormats().contains("gif"))
        QTest::newRow("gif, its first frame") << twoFrameGif() << QSize(1000, 1000) << QSize(2, 1);
    // The width sets the scale here: 60/120 is 1/2 and 60/80 is 3/4, the smaller wins, and 80
    // becomes 40. In the next row the height does: 20/80 is 1/4, and 120 becomes 30.
    QTest::newRow("png scaled down in proportion")
        << encoded(picture, "png") << QSize(60, 60) << QSize(60, 40);
    QTest::newRow("bmp scaled down to the height")
        << encoded(picture, "bmp") << QSize(600, 20) << QSize(30, 20);
}

void QuestionPictures::decodesEveryFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, most);
    QFETCH(QSize, expected);
    seed(bytes);
    const PictureDecoding decoded = decodePicture(bytes, most);
    QCOMPARE(decoded.problem, PictureDecoding::None);
    QCOMPARE(decoded.picture.image.size(), expected);
    const QImage &image = decoded.picture.image;
    // The GIF of two pixels has no middle of a half to sample, so it goes the other way. The
    // bounds on the colours are loose because JPEG does not keep them exactly.
    if (image.width() > 2) {
        // The blue half on the left, the white on the right, whatever the scale.
        QVERIFY(qBlue(image.pixel(image.width() / 4, image.height() / 2)) > 200);
        QVERIFY(qRed(image.pixel(image.width() / 4, image.height() / 2)) < 60);
        QVERIFY(qRed(image.pixel(image.width() * 3 / 4, image.height() / 2)) > 200);
    } else {
        // The size the file states, kept beside the decoded image, which may be smaller. GIF loses
        // no colour here, so the pixels are compared exactly.
        QCOMPARE(decoded.picture.pixels, QSize(2, 1));
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(1, 0)), QColor(Qt::green));
    }
}

void QuestionPictures::jpegDecodesAtAReducedScaleWhereThatIsEnough()
{
    const QByteArray jpeg = encoded(drawing(QSize(1600, 1200)), "jpeg");
    // An eighth is enough for a box of 200×150, a quarter for 300×200, after which it is brought
    // down to the box; a box larger than the picture gets it whole.
    struct Case {
        QSize most, expected;
    };
    for (const Case &c :
         {Case{QSize(200, 150), QSize(200, 150)}, Case{QSize(300, 200), QSize(266, 200)},
          Case{QSize(4000, 4000), QSize(1600, 1200)}}) {
        // For 300×200 the height decides: 200/1200 is 1/6, and 1600/6 = 266.67 gives a width of
        // 266, the fraction dropped.
        const PictureDecoding decoded = decodePicture(jpeg, c.most);
        QCOMPARE(decoded.problem, PictureDecoding::None);
        QCOMPARE(decoded.picture.image.size(), c.expected);
        // However far the decoding was reduced, the full size of the picture is still reported.
        QCOMPARE(decoded.picture.pixels, QSize(1600, 1200));
    }
}

void QuestionPictures::refuses_data()
{
    QTest::addColumn<QString>("name"); // as the line gives it
    QTest::addColumn<QString>("file"); // where the test puts it, "" for nowhere
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // the start of the one message

    const QByteArray png = encoded(drawing(QSize(40, 30)), "png");
    const QByteArray jpeg = encoded(drawing(QSize(40, 30)), "jpeg");
    QTest::newRow("missing")
        << QStringLiteral("угол.png") << QString() << QByteArray()
        << QStringLiteral("Строка 5: файла рисунка «угол.png» нет в папке файла викторины.");
    // The file is there, but in the quiz's folder itself: the path must be followed as written,
    // not searched for by its last part.
    QTest::newRow("missing in a subfolder")
        << QStringLiteral("рисунки/угол.png") << QStringLiteral("угол.png") << png
        << QStringLiteral("Строка 5: файла рисунка «рисунки/угол.png» нет");
    // The file inside is written only so that the folder exists.
    QTest::newRow("a folder") << QStringLiteral("рисунки") << QStringLiteral("рисунки/угол.png")
                              << png
                              << QStringLiteral("Строка 5: «рисунки» — не файл рисунка, а папка");
    QTest::newRow("not a picture")
        << QStringLiteral("угол.png") << QStringLiteral("угол.png")
        << QByteArray("Тема: это текст\r\n")
        << QStringLiteral(
               "Строка 5: файл «угол.png» — не рисунок в формате PNG, JPEG, BMP или GIF.");
    QTest::newRow("empty file") << QStringLiteral("угол.png") << QStringLiteral("угол.png")
                                << QByteArray()
                                << QStringLiteral("Строка 5: файл «угол.png» — не рисунок");
    QTest::newRow("png cut short")
        << QStringLiteral("угол.png") << QStringLiteral("угол.png") << png.left(png.size() / 2)
        << QStringLiteral("Строка 5: рисунок «угол.png» повреждён и не читается");
    QTest::newRow("jpeg cut short")
        << QStringLiteral("угол.jpg") << QStringLiteral("угол.jpg") << jpeg.left(jpeg.size() / 2)
        << QStringLiteral("Строка 5: рисунок «угол.jpg» повреждён и не читается");
    QTest::newRow("bmp cut short")
        << QStringLiteral("угол.bmp") << QStringLiteral("угол.bmp")
        << encoded(drawing(QSize(40, 30)), "bmp").left(100)
        << QStringLiteral("Строка 5: рисунок «угол.bmp» повреждён и не читается");
    // Twenty bytes are the 13 of the header, the 6 of the colour table and the first byte of a
    // frame: the size is known but there is nothing to draw.
    if (QImageReader::supportedImageFormats().contains("gif"))
        QTest::newRow("gif cut short")
            << QStringLiteral("угол.gif") << QStringLiteral("угол.gif") << twoFrameGif().left(20)
            << QStringLiteral("Строка 5: рисунок «угол.gif» повреждён и не читается");
    // 10000 × 5001 is 50,010,000, just past the limit; 8000 × 6300 in the next row is 50,400,000.
    QTest::newRow("png over 50 megapixels")
        << QStringLiteral("угол.png") << QStringLiteral("угол.png") << pngHeader(10000, 5001)
        << QStringLiteral("Строка 5: рисунок «угол.png» слишком большой: 10000 × 5001 точек, "
                          "а бывает не больше 50 миллионов точек.");
    QTest::newRow("jpeg over 50 megapixels")
        << QStringLiteral("угол.jpg") << QStringLiteral("угол.jpg") << jpegSaying(jpeg, 8000, 6300)
        << QStringLiteral("Строка 5: рисунок «угол.jpg» слишком большой: 8000 × 6300 точек");
    // A whole picture padded with zeros to one byte over the limit, so its length alone is at
    // fault. Both numbers in the message read 20,0 because one byte is lost in rounding.
    QTest::newRow("file over 20 MiB")
        << QStringLiteral("угол.png") << QStringLiteral("угол.png")
        << png + QByteArray(maxPictureFileBytes + 1 - png.size(), '\0')
        << QStringLiteral("Строка 5: файл рисунка «угол.png» слишком большой: 20,0 МБ, "
                          "а рисунок бывает не больше 20,0 МБ.");
}

void QuestionPictures::refuses()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    seed(bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!file.isEmpty())
        QVERIFY(write(dir.filePath(file), bytes));
    // Reading the quiz does not look for its pictures, so it must succeed even where the file is
    // absent; the refusal comes from loadPictures.
    const QuizReading reading = readQuiz(quizWithPicture(name).toUtf8());
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    const PicturesLoading loading = loadPictures(*reading.quiz, dir.path(), QSize(800, 600));
    QCOMPARE(loading.errors.size(), 1);
    QVERIFY2(loading.errors[0].startsWith(error), qPrintable(loading.errors[0]));
    // One bad picture leaves no images at all, so a caller cannot show a quiz with a gap in it.
    QVERIFY(loading.images.isEmpty());
}

void QuestionPictures::aLinkOutOfTheFolderIsRefusedOneInsideIsRead()
{
#ifdef Q_OS_WIN
    QSKIP("links need rights a pupil's account lacks on Windows");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray png = encoded(drawing(QSize(40, 30)), "png");
    // Two sibling folders: «викторина» is the quiz's folder, «вне» lies outside it. The same
    // picture is in both, so only the place can decide.
    QVERIFY(write(dir.filePath(QStringLiteral("вне/угол.png")), png));
    QVERIFY(write(dir.filePath(QStringLiteral("викторина/рисунки/угол.png")), png));
    const QString home = dir.filePath(QStringLiteral("викторина"));
    // QFile::link takes the target first and the link's own name second. The links in turn: to a
    // file outside, to a folder outside (so the last part of the path is no link itself), to a
    // file inside, and to itself.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("вне/угол.png")),
                        home + QStringLiteral("/наружу.png")));
    QVERIFY(
        QFile::link(dir.filePath(QStringLiteral("вне")), home + QStringLiteral("/папка наружу")));
    QVERIFY(QFile::link(home + QStringLiteral("/рисунки/угол.png"),
                        home + QStringLiteral("/внутри.png")));
    QVERIFY(QFile::link(home + QStringLiteral("/петля"), home + QStringLiteral("/петля")));

    const struct {
        const char *name, *error;
    } cases[] = {
        {"наружу.png",
         "Строка 5: рисунок «наружу.png» — ссылка на файл вне папки файла викторины."},
        {"папка наружу/угол.png",
         "Строка 5: рисунок «папка наружу/угол.png» — ссылка на файл вне папки"},
        {"петля", "Строка 5: файла рисунка «петля» нет в папке файла викторины."},
        {"внутри.png", nullptr},
    };
    for (const auto &c : cases) {
        const QuizReading reading = readQuiz(quizWithPicture(QString::fromUtf8(c.name)).toUtf8());
        QVERIFY(reading.quiz);
        const PicturesLoading loading = loadPictures(*reading.quiz, home, QSize(800, 600));
        if (c.error) {
            QCOMPARE(loading.errors.size(), 1);
            QVERIFY2(loading.errors[0].startsWith(QString::fromUtf8(c.error)),
                     qPrintable(loading.errors[0]));
        } else {
            QVERIFY2(loading.errors.isEmpty(), qPrintable(loading.errors.join(u'\n')));
            // The question's picture keeps its 40×30 in the box of 800×600.
            QCOMPARE(loading.images[0][1].image.size(), QSize(40, 30));
        }
    }
#endif
}

void QuestionPictures::everyPictureIsReadAndErrorsComeInTheOrderOfTheLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(write(dir.filePath(QStringLiteral("Рисунки/треугольник ABC.png")),
                  encoded(drawing(QSize(300, 200)), "png")));
    QVERIFY(
        write(dir.filePath(QStringLiteral("угол.jpg")), encoded(drawing(QSize(80, 120)), "jpeg")));
    const QString file = QStringLiteral(
        "Тема: А\n№1\nРисунок: Рисунки\\треугольник ABC.png\n№2\nb\n"
        "Тема: Б\n№1\nРисунок: угол.jpg\n№2\nРисунок: Рисунки/треугольник ABC.png\nb\n");
    const QuizReading reading = readQuiz(file.toUtf8());
    QVERIFY(reading.quiz);
    const PicturesLoading loading = loadPictures(*reading.quiz, dir.path(), QSize(150, 150));
    QVERIFY2(loading.errors.isEmpty(), qPrintable(loading.errors.join(u'\n')));
    QCOMPARE(loading.images.size(), 2);
    // 300×200 is halved to fit 150×150, while the 80×120 of the other file fits as it is.
    QCOMPARE(loading.images[0][0].image.size(), QSize(150, 100));
    QCOMPARE(loading.images[0][0].pixels, QSize(300, 200));
    // A question without a picture keeps its place with a null image, so the indices match those
    // of the quiz's topics and questions.
    QVERIFY(loading.images[0][1].image.isNull());
    QCOMPARE(loading.images[1][0].image.size(), QSize(80, 120));
    QCOMPARE(loading.images[1][1].image.size(), QSize(150, 100));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("угол.jpg"))));
    QVERIFY(write(dir.filePath(QStringLiteral("Рисунки/треугольник ABC.png")), "damaged"));
    const PicturesLoading refused = loadPictures(*reading.quiz, dir.path(), QSize(150, 150));
    QCOMPARE(refused.errors.size(), 3);
    QVERIFY2(refused.errors[0].startsWith(QStringLiteral("Строка 3: ")),
             qPrintable(refused.errors[0]));
    QVERIFY2(refused.errors[1].startsWith(QStringLiteral("Строка 8: ")),
             qPrintable(refused.errors[1]));
    QVERIFY2(refused.errors[2].startsWith(QStringLiteral("Строка 10: ")),
             qPrintable(refused.errors[2]));
    QVERIFY(refused.images.isEmpty());
}

void QuestionPictures::theExamplesPicturesAreRead()
{
    const QDir examples(QStringLiteral(MATHLESSON_EXAMPLES_DIR));
    int pictures = 0;
    for (const QString &name : examples.entryList({QStringLiteral("*.quiz")})) {
        const QuizReading reading = readQuizFile(examples.filePath(name));
        QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
        const PicturesLoading loading =
            loadPictures(*reading.quiz, examples.path(), QSize(600, 400));
        QVERIFY2(loading.errors.isEmpty(), qPrintable(loading.errors.join(u'\n')));
        for (const auto &topic : loading.images) {
            for (const QuestionImage &image : topic)
                pictures += !image.image.isNull();
        }
    }
    // Without this the test would pass on a wrong folder, where entryList gives nothing and the
    // loop does not run.
    QVERIFY(pictures >= 1);
}

int main(int argc, char **argv)
{
    // Built before the test object and alive until qExec returns, so the slots run with the GUI
    // application in place.
    QGuiApplication application(argc, argv);
    QuestionPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_questionpictures.moc"
