// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a question's picture either decode, within the box and the bounds, or are refused
// with a reason; never both, never a crash or a hang.
#include "questionpictures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_questionpicture: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A box smaller than most pictures, for the reduced decoding and the scaling, and none.
    for (const QSize most : {QSize(48, 32), QSize()}) {
        const quiz::PictureDecoding decoded = quiz::decodePicture(bytes, most);
        const QImage &image = decoded.picture.image;
        if ((decoded.problem == quiz::PictureDecoding::None) == image.isNull())
            fail("a picture and a problem, or neither");
        if (image.isNull())
            continue;
        if (!most.isEmpty() && (image.width() > most.width() || image.height() > most.height()))
            fail("a picture larger than its box");
        const QSize pixels = decoded.picture.pixels;
        if (qint64(pixels.width()) * pixels.height() > quiz::maxPicturePixels)
            fail("a picture over the bound of pixels");
        if (image.width() > pixels.width() || image.height() > pixels.height())
            fail("a picture enlarged while decoded");
    }
    return 0;
}
