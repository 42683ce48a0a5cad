// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jpeg.h"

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

QImage decodeJpeg(QByteArrayView data, const JpegScaling &scaling, QString *error, QSize *fullSize,
                  bool *tooLarge)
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
        scaling.maxPixels > 0
        && qint64(info.image_width) * qint64(info.image_height) > scaling.maxPixels;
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

} // namespace formkit
