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
// to the control: never stretched or centred. On a screen scaled above 100 % it draws from
// the sharper picture where it has one: the same picture with twice the pixels each way.
class ImageBox : public QWidget
{
public:
    using QWidget::QWidget;

    // Decodes the data; on failure prints one line to stderr and shows nothing. The sharper
    // picture is kept as it is and decoded when first drawn; if it cannot be, the picture is
    // drawn instead.
    bool loadJpeg(QByteArrayView data, QByteArrayView sharper = {});
    // The same with the picture decoded already, or a null picture and the reason.
    bool setPicture(const QImage &picture, const QString &error, QByteArrayView sharper = {});
    const QImage &picture() const { return m_picture; }
    // The picture drawn at this device pixel ratio.
    const QImage &pictureFor(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QByteArray m_sharperData;
    QImage m_sharper;
};

} // namespace formkit
