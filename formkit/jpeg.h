// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Baseline JPEG decoding with libjpeg.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace formkit {

// A null image when the data is not a JPEG libjpeg can read; *error then says why.
QImage decodeJpeg(QByteArrayView data, QString *error = nullptr);

// The same decoded at the smallest of libjpeg's reduced scales (1/8 to 8/8) that still covers
// atLeast both ways, or whole where none does: a phone photo for a box on a screen costs an
// eighth of its pixels. *fullSize, when given, is the picture's own size once its header is read;
// a picture of more than maxPixels is refused before any decoding, *tooLarge then set.
struct JpegScaling {
    QSize atLeast;
    qint64 maxPixels = 0; // 0: only libjpeg's own bounds
};
QImage decodeJpeg(QByteArrayView data, const JpegScaling &scaling, QString *error,
                  QSize *fullSize = nullptr, bool *tooLarge = nullptr);

} // namespace formkit
