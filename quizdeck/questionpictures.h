// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures a teacher's quiz puts beside its questions, read once as the quiz is opened.
#pragma once

#include "quiz.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace quiz {

// Past these a picture is not a drawing or a photo for a board but a mistaken file, and reading
// it would hold the opening for seconds and the memory of all the others.
constexpr qint64 maxPictureFileBytes = 20 * 1024 * 1024;
constexpr qint64 maxPicturePixels = 50'000'000;

struct QuestionImage {
    QImage image; // scaled down, in proportion, to what it can be drawn at; null for none
    QSize pixels; // the picture's own size, which drawing enlarges at most twice
};

struct PictureDecoding {
    enum Problem { None, UnknownFormat, FormatNotRead, TooManyPixels, Damaged };
    QuestionImage picture;
    Problem problem = None;
    QString why; // the decoder's words for Damaged; the format's name for FormatNotRead
};

// PNG, JPEG, BMP or GIF (its first frame) by their content, not their name; scaled down to fit
// most (device pixels) where larger. JPEG decodes at libjpeg's reduced scale where that is enough.
PictureDecoding decodePicture(QByteArrayView bytes, QSize most);

// Per topic, the two questions' pictures.
using QuizImages = QList<std::array<QuestionImage, 2>>;

struct PicturesLoading {
    QuizImages images;
    QStringList errors; // each at its line, in the order of the lines
};

// Reads every picture the quiz names from the quiz file's folder; a name that leads out of it
// through a link is refused as one written out of it.
PicturesLoading loadPictures(const Quiz &quiz, const QString &folder, QSize most);

} // namespace quiz
