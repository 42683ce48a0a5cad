// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionpictures.h"

#include "jpeg.h"
#include "quizmessages_p.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace quiz {

using namespace messages;

namespace {

// Loads the pictures a quiz's topics name, checks them and shrinks them to a given size.
// loadPictures gathers one job per named picture and runs loadPicture for each on a thread pool.
// That function confines the path to the quiz's folder, reads a bounded number of bytes and hands
// them to decodePicture, which tells the format from the leading bytes and decodes with libjpeg or
// Qt. A failure travels back as a PictureDecoding problem, becomes a message carrying the
// picture's line, and leaves the caller with errors and no images.
QImage scaledToFit(const QImage &image, QSize most)
{
    // Only ever shrinks: with a bound of 1000 by 1000, a 4000 by 3000 picture becomes 1000 by 750,
    // while an 800 by 600 one is returned as it is. An empty bound means no scaling.
    if (image.isNull() || most.isEmpty()
        || (image.width() <= most.width() && image.height() <= most.height()))
        return image;
    return image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

const char *formatOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith("BM"))
        return "bmp";
    return nullptr;
}

PictureDecoding decodeJpegPicture(QByteArrayView bytes, QSize most)
{
    PictureDecoding out;
    bool tooLarge = false;
    QImage image = formkit::decodeJpeg(bytes, formkit::JpegScaling{most, maxPicturePixels},
                                       &out.why, &out.picture.pixels, &tooLarge);
    // Tested before the null image, so that a picture over the pixel bound is reported as too
    // large and not as damaged.
    if (tooLarge) {
        out.problem = PictureDecoding::TooManyPixels;
    } else if (image.isNull()) {
        out.problem = PictureDecoding::Damaged;
    } else {
        out.picture.image = scaledToFit(image, most);
        out.why.clear();
    }
    return out;
}

} // namespace

// Success is the path that leaves the problem unset. The bytes must stay alive for the whole call,
// as the buffer below refers to them without copying.
PictureDecoding decodePicture(QByteArrayView bytes, QSize most)
{
    PictureDecoding out;
    const char *format = formatOf(bytes);
    // JPEG is libjpeg's here, never a plugin's; the others are Qt's where it was built with them.
    const bool jpeg = format && qstrcmp(format, "jpeg") == 0;
    if (!format) {
        out.problem = PictureDecoding::UnknownFormat;
        return out;
    }
    if (!jpeg && !QImageReader::supportedImageFormats().contains(format)) {
        out.problem = PictureDecoding::FormatNotRead;
        out.why = QString::fromLatin1(format).toUpper();
        return out;
    }
    if (jpeg)
        return decodeJpegPicture(bytes, most);

    // Qt shows a cut BMP with its missing rows black; the header says how long the file is.
    if (qstrcmp(format, "bmp") == 0 && bytes.size() >= 6) {
        // Little-endian length at offset 2: bytes 36 10 0E 00 give 0x000E1036, or 921654. The
        // casts to quint8 keep bytes from 0x80 up from being sign-extended. A file longer than
        // declared passes.
        const quint32 declared = quint32(quint8(bytes[2])) | quint32(quint8(bytes[3])) << 8
                                 | quint32(quint8(bytes[4])) << 16
                                 | quint32(quint8(bytes[5])) << 24;
        if (declared > quint32(bytes.size())) {
            out.problem = PictureDecoding::Damaged;
            out.why = QStringLiteral("file shorter than its header says");
            return out;
        }
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    out.picture.pixels = size;
    // Checked from the header, before any pixels are decoded. The product is taken in 64 bits
    // because 65536 by 65536 would overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > maxPicturePixels) {
        out.problem = PictureDecoding::TooManyPixels;
        return out;
    }
    // Qt's own bound is below the largest picture allowed here at 32 bits a pixel.
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (!size.isValid() || size.isEmpty() || !reader.read(&image) || image.isNull()
        || image.size() != size) {
        out.problem = PictureDecoding::Damaged;
        // UnknownError is also what the reader holds when it has recorded no error, so its text
        // would explain nothing; the reason then stays empty.
        if (reader.error() != QImageReader::UnknownError)
            out.why = reader.errorString();
        return out;
    }
    out.picture.image = scaledToFit(image, most);
    return out;
}

namespace {

// One picture of the quiz into *image, or the problem at its line.
QString loadPicture(const QuestionPicture &named, const QString &folder, const QString &home,
                    QSize most, QuestionImage *image)
{
    QString relative = named.name;
    relative.replace(u'\\', u'/');
    const QFileInfo info(QDir(folder).filePath(relative));
    if (!info.exists())
        return pictureNotFound(named.line, named.name);
    // Resolves symbolic links and ".." so that the comparison sees where the file really lies.
    const QString real = info.canonicalFilePath();
    // The added slash matters: without it, a home of /a/quiz would also accept /a/quiz2/x.png.
    if (home.isEmpty() || !real.startsWith(home + u'/'))
        return pictureLinkLeadsOut(named.line, named.name);
    if (!QFileInfo(real).isFile())
        return pictureNotAFile(named.line, named.name);
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly))
        return pictureCannotOpen(named.line, named.name, file.errorString());
    // One byte beyond the limit is enough to notice a file that is too long, without reading all
    // of it.
    const QByteArray bytes = file.read(maxPictureFileBytes + 1);
    if (bytes.size() > maxPictureFileBytes || file.size() > maxPictureFileBytes)
        return pictureTooLarge(named.line, named.name, std::max(file.size(), qint64(bytes.size())),
                               maxPictureFileBytes);
    if (file.error() != QFileDevice::NoError)
        return pictureCannotOpen(named.line, named.name, file.errorString());
    PictureDecoding decoded = decodePicture(bytes, most);
    switch (decoded.problem) {
    case PictureDecoding::None: *image = std::move(decoded.picture); return {};
    case PictureDecoding::UnknownFormat: return pictureUnknownFormat(named.line, named.name);
    case PictureDecoding::FormatNotRead:
        return pictureFormatNotRead(named.line, named.name, decoded.why);
    case PictureDecoding::TooManyPixels:
        return pictureTooManyPixels(named.line, named.name, decoded.picture.pixels,
                                    maxPicturePixels);
    case PictureDecoding::Damaged: return pictureDamaged(named.line, named.name, decoded.why);
    }
    return {};
}

} // namespace

PicturesLoading loadPictures(const Quiz &quiz, const QString &folder, QSize most)
{
    struct Job {
        const QuestionPicture *named;
        QuestionImage *image;
        QString problem;
    };
    PicturesLoading out;
    // Sized before the jobs take pointers into it; resizing it while they run would leave those
    // pointers dangling.
    out.images.resize(quiz.topics.size());
    std::vector<Job> jobs;
    for (qsizetype t = 0; t < quiz.topics.size(); ++t) {
        for (std::size_t q = 0; q < 2; ++q) {
            if (!quiz.topics[t].pictures[q].name.isEmpty())
                jobs.push_back({&quiz.topics[t].pictures[q], &out.images[t][q], {}});
        }
    }
    const QString home = QFileInfo(folder).canonicalFilePath();
    // Each picture read and decoded on a thread of its own: a quiz of phone photos opens in the
    // time of a few of them, and only the pictures being decoded hold their file's bytes.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
    // Each task writes only its own job's problem and image, so no lock is needed. The jobs vector
    // must not grow from here until waitForDone returns.
    for (Job &job : jobs)
        pool.start([&job, &folder, &home, most] {
            job.problem = loadPicture(*job.named, folder, home, most, job.image);
        });
    pool.waitForDone();

    // Errors come out in the order of the quiz's lines, whichever thread finished first; jobs on
    // the same line keep their topic order.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job &a, const Job &b) { return a.named->line < b.named->line; });
    for (const Job &job : jobs) {
        if (!job.problem.isEmpty())
            out.errors << job.problem;
    }
    // All or nothing: one bad picture among ten discards the nine good ones too.
    if (!out.errors.isEmpty())
        out.images.clear();
    return out;
}

} // namespace quiz
