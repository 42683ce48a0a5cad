// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imagebox.h"

#include "formscroller.h"
#include "jpeg.h"

#include <QEvent>
#include <QPainter>

#include <cstdio>
#include <utility>

namespace formkit {

bool ImageBox::loadJpeg(QByteArray data, QByteArray sharper)
{
    QString error;
    const QImage picture = decodeJpeg(data, &error);
    return setPicture(picture, error, std::move(data), std::move(sharper));
}

bool ImageBox::setPicture(const QImage &picture, const QString &error, QByteArray data,
                          QByteArray sharper)
{
    m_picture = picture;
    m_size = picture.size();
    m_sharper = QImage();
    m_sharperFailed = false;
    if (m_size.isEmpty()) {
        m_data.clear();
        m_sharperData.clear();
        std::fprintf(stderr, "%s: background picture not shown: %s\n", qPrintable(objectName()),
                     qPrintable(error));
        return false;
    }
    m_data = std::move(data);
    m_sharperData = std::move(sharper);
    update();
    return true;
}

void ImageBox::setKeepsPictures(bool keep)
{
    m_keepsPictures = keep;
}

const QImage &ImageBox::picture()
{
    if (m_picture.isNull() && !m_size.isEmpty())
        m_picture = decodeJpeg(m_data);
    return m_picture;
}

const QImage &ImageBox::pictureFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1 || m_sharperData.isEmpty() || m_sharperFailed)
        return picture();
    if (m_sharper.isNull()) {
        QString error;
        m_sharper = decodeJpeg(m_sharperData, &error);
        if (m_sharper.size() != m_size * 2) {
            std::fprintf(stderr, "%s: sharper background picture not used: %s\n",
                         qPrintable(objectName()),
                         qPrintable(error.isEmpty() ? QStringLiteral("not twice the picture's size")
                                                    : error));
            m_sharper = QImage();
            m_sharperFailed = true; // tried once, whatever came of it
            return picture();
        }
        m_sharper.setDevicePixelRatio(2);
    }
    return m_sharper;
}

// Qt repaints a widget as its window becomes active or inactive where the palette's colours
// differ between the two, as on Windows; a picture is the same either way.
bool ImageBox::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        return true;
    return QWidget::event(event);
}

void ImageBox::paintEvent(QPaintEvent *)
{
    if (m_size.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QImage &picture = pictureFor(ratio);
    QPainter painter(this);
    // Between the two pictures' scales the sharper one is brought down smoothly.
    if (picture.devicePixelRatio() != 1 && picture.devicePixelRatio() != ratio)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    // The pixels are in the window's now. Scrolling paints the picture again at every step: it is
    // kept there, not decoded afresh.
    if (!m_keepsPictures && !m_data.isEmpty() && !scrollsItsControls(window())) {
        m_picture = QImage();
        m_sharper = QImage();
    }
}

} // namespace formkit
