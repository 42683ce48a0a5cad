// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Baseline JPEG decoding with libjpeg, and the control that shows such a picture.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QWidget>

namespace formkit {

// A null image when the data is not a JPEG libjpeg can read; *error then says why.
QImage decodeJpeg(QByteArrayView data, QString *error = nullptr);

// Draws its picture at the picture's own size from the control's top-left corner, clipped
// to the control: never stretched or centred.
class ImageBox : public QWidget
{
public:
    using QWidget::QWidget;

    // Decodes the data; on failure prints one line to stderr and shows nothing.
    bool loadJpeg(QByteArrayView data);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

} // namespace formkit
