// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jpegpicture.h"

#include <QEvent>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jpeglib.h>

namespace formkit {

namespace {

// libjpeg's default error handler exits the process; this one jumps back to the caller.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecode(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A warning means corrupt data that libjpeg would paper over with grey; we refuse it instead.
void emitMessage(j_common_ptr info, int level)
{
    if (level < 0)
        failDecode(info);
}

constexpr JDIMENSION maxSide = 16384;

} // namespace

QImage decodeJpeg(QByteArrayView data, QString *error)
{
    return decodeJpeg(data, JpegScaling{}, error);
}

QImage decodeJpeg(QByteArrayView data, const JpegScaling &scaling, QString *error, QSize *fullSize, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failDecode;
    errors.base.emit_message = emitMessage;
    errors.message[0] = '\0';

    // Everything the jump can skip over lives outside this frame or is trivially destructible.
    QImage *image = new QImage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        if (error)
            *error = QString::fromLocal8Bit(errors.message);
        return {};
    }

    jpeg_create_decompress(&info);
    if (data.isEmpty()) {
        // jpeg_mem_src refuses an empty buffer through error_exit.
        jpeg_mem_src(&info, nullptr, 0);
    } else {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
    }
    jpeg_read_header(&info, TRUE);
    if (fullSize)
        *fullSize = QSize(int(info.image_width), int(info.image_height));
    const bool tooManyPixels =
        scaling.maxPixels > 0 && qint64(info.image_width) * qint64(info.image_height) > scaling.maxPixels;
    if (info.image_width > maxSide || info.image_height > maxSide || tooManyPixels) {
        jpeg_destroy_decompress(&info);
        delete image;
        if (error)
            *error = QStringLiteral("picture too large");
        if (tooLarge)
            *tooLarge = true;
        return {};
    }
    if (!scaling.atLeast.isEmpty()) {
        // libjpeg rounds a scaled side up.
        auto covers = [&](unsigned num) {
            return (qint64(info.image_width) * num + 7) / 8 >= scaling.atLeast.width()
                   && (qint64(info.image_height) * num + 7) / 8 >= scaling.atLeast.height();
        };
        unsigned num = 1;
        while (num < 8 && !covers(num))
            ++num;
        info.scale_num = num;
        info.scale_denom = 8;
    }
    // libjpeg's own output order, three bytes a pixel: no conversion pass and a quarter less
    // memory than 32-bit pixels; drawing converts only what is painted.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[8];
        const int count = int(std::min<JDIMENSION>(8, info.output_height - info.output_scanline));
        for (int i = 0; i < count; ++i)
            rows[i] = image->scanLine(int(info.output_scanline) + i);
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    QImage result = std::move(*image);
    delete image;
    return result;
}

bool ImageBox::loadJpeg(QByteArray data, QByteArray sharper)
{
    QString error;
    const QImage picture = decodeJpeg(data, &error);
    return setPicture(picture, error, std::move(data), std::move(sharper));
}

bool ImageBox::setPicture(const QImage &picture, const QString &error, QByteArray data, QByteArray sharper)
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
            std::fprintf(stderr, "%s: sharper background picture not used: %s\n", qPrintable(objectName()),
                         qPrintable(error.isEmpty() ? QStringLiteral("not twice the picture's size") : error));
            m_sharper = QImage();
            m_sharperFailed = true;  // tried once, whatever came of it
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
    // The pixels are in the window's now.
    if (!m_keepsPictures && !m_data.isEmpty()) {
        m_picture = QImage();
        m_sharper = QImage();
    }
}

} // namespace formkit
