// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's quiz of 18 questions, each with a phone photo beside it (12 megapixels, about
// 4 MB of JPEG), and the same quiz without the photos, written into FOLDER; then the quiz with
// photos opened as the board opens it (read, every picture decoded and scaled, every question
// placed and fitted), RUNS times: the median and 95th percentile in milliseconds.
//   quizpictures FOLDER RUNS
#include "questionwindows.h"
#include "quizfile.h"
#include "startup.h"
#include "unit1.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Light and shade over the whole frame and grain in every pixel, as a phone's photo of a page has:
// what makes a JPEG of this size as large as a photo's.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    QRandomGenerator random(12);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(48u)) - 24;
            line[3 * x] = uchar(std::clamp(120 + x * 100 / size.width() + grain, 0, 255));
            line[3 * x + 1] = uchar(std::clamp(110 + y * 90 / size.height() + grain, 0, 255));
            line[3 * x + 2] = uchar(std::clamp(100 + grain, 0, 255));
        }
    }
    return image;
}

QByteArray photoJpeg()
{
    const QImage image = photo(QSize(4000, 3000));
    QByteArray bytes;
    for (int quality = 95; quality >= 40; quality -= 5) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "jpeg", quality);
        if (bytes.size() <= 4'300'000)
            break;
    }
    return bytes;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes both quizzes into the folder and opens the one with photos on the windows RUNS times.
int openPhotos(const QDir &folder, int runs)
{
    const QByteArray jpeg = photoJpeg();
    QString withPictures, without;
    for (int topic = 1; topic <= 9; ++topic) {
        QString text = QStringLiteral("Тема: Фото %1\n").arg(topic);
        QString plain = text;
        for (int q = 1; q <= 2; ++q) {
            const QString name = QStringLiteral("фото %1-%2.jpg").arg(topic).arg(q);
            if (!write(folder.filePath(name), jpeg))
                return 1;
            const QString question =
                QStringLiteral("№%1\nЧто изображено на фотографии %2-%1?\n").arg(q).arg(topic);
            text += question + QStringLiteral("Рисунок: %1\n").arg(name);
            plain += question;
        }
        withPictures += text;
        without += plain;
    }
    const QString picturesPath = folder.filePath(QStringLiteral("pictures.quiz"));
    if (!write(picturesPath, withPictures.toUtf8())
        || !write(folder.filePath(QStringLiteral("plain.quiz")), without.toUtf8()))
        return 1;

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        quiz::QuizImages images;
        const quiz::QuizReading reading = readQuizWithPictures(picturesPath, &images);
        if (!reading.quiz) {
            std::fprintf(stderr, "quizpictures: %s\n", qPrintable(reading.errors.join(u'\n')));
            return 1;
        }
        Form1->showQuiz(*reading.quiz, picturesPath, images);
        times.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "pictures jpeg_bytes=%lld megapixels=12 questions=18 open_median=%.1f open_p95=%.1f\n",
        static_cast<long long>(jpeg.size()), times[times.size() / 2],
        times[std::min(times.size() - 1, times.size() * 95 / 100)]);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quizpictures FOLDER RUNS\n");
        return 2;
    }
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    // argv as the application leaves it.
    startUp.instead = [&] {
        return openPhotos(QDir(QString::fromLocal8Bit(argv[1])), std::max(1, std::atoi(argv[2])));
    };
    return runQuiz(argc, argv, startUp);
}
