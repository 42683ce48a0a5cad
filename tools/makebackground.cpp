// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the quiz's background picture and writes it as a baseline JPEG.
//   makebackground <output.jpg> [SCALE]
// SCALE 2 draws the same picture with twice as many pixels each way, for screens at 200 %.
// The same bytes come out on every run: no clock, no random seed, no fonts.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int pictureWidth = 1024;
constexpr int pictureHeight = 768;
constexpr int jpegQuality = 90;

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Light added the way light adds: never past white.
Colour screen(Colour base, Colour light, float amount)
{
    const auto over = [amount](float c, float l) {
        return 255 - (255 - c) * (255 - l * amount) / 255;
    };
    return {over(base.r, light.r), over(base.g, light.g), over(base.b, light.b)};
}

float smoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A fixed-seed generator, for dithering the ground without banding.
class Dither
{
public:
    float next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / float(1u << 24);
    }

private:
    quint32 m_state = 20240901u;
};

// The ground and the beam, worked out per pixel in floating point and dithered to 8 bits:
// QPainter's gradients would band in these dark blues. At a scale, each pixel takes the value
// at its centre in the picture's own coordinates.
QImage drawGround(int scale)
{
    QImage image(pictureWidth * scale, pictureHeight * scale, QImage::Format_RGB32);
    const Colour deep{3, 8, 42};
    const Colour lit{46, 98, 196};
    const Colour beamLight{120, 170, 240};
    // The beam comes from a source above the top right edge and lands at the lower left.
    const float sourceX = 900, sourceY = -420;
    const float axisX = 60 - sourceX, axisY = 800 - sourceY;
    const float axisLength = std::hypot(axisX, axisY);
    const float halfAngle = 0.19f;
    Dither dither;
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        const float y = (row + 0.5f) / scale - 0.5f;
        for (int column = 0; column < image.width(); ++column) {
            const float x = (column + 0.5f) / scale - 0.5f;
            // Darker towards the right and the top, lighter towards the lower left corner.
            const float dx = x / float(pictureWidth);
            const float dy = (pictureHeight - y) / float(pictureHeight);
            const float far =
                std::clamp(std::sqrt(dx * dx * 1.1f + dy * dy * 1.2f) / 1.3f, 0.0f, 1.0f);
            Colour c = mix(lit, deep, std::pow(far, 0.7f));

            const float qx = x - sourceX, qy = y - sourceY;
            const float along = (qx * axisX + qy * axisY) / axisLength;
            const float across = (qx * axisY - qy * axisX) / axisLength;
            const float angle = std::atan2(across, along);
            const float edge = smoothStep(1.0f, 0.45f, std::abs(angle) / halfAngle);
            const float rays =
                1 + 0.08f * std::sin(angle * 140 + 0.7f) + 0.06f * std::sin(angle * 57 + 2.1f);
            const float reach = 0.45f + 0.55f * std::clamp(along / axisLength, 0.0f, 1.0f);
            c = screen(c, beamLight, 0.55f * edge * rays * reach);

            // Where the beam lands, the ground glows.
            const float glow = std::max(0.0f, 1 - std::hypot(x - 150.0f, y - 720.0f) / 520);
            c = screen(c, beamLight, 0.35f * glow * glow);

            const auto channel = [&dither](float v) {
                return std::clamp(int(std::floor(v + dither.next())), 0, 255);
            };
            line[column] = qRgb(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    return image;
}

// A glossy dark-blue ball lit from the upper right, with the lit ground reflected in its
// lower left rim.
void drawSphere(QPainter &painter, QPointF centre, qreal radius)
{
    const qreal r = radius;
    painter.setPen(Qt::NoPen);

    QRadialGradient shadow(centre + QPointF(-0.2 * r, 0.25 * r), 1.2 * r);
    shadow.setColorAt(0, QColor(0, 0, 16, 120));
    shadow.setColorAt(0.7, QColor(0, 0, 16, 70));
    shadow.setColorAt(1, QColor(0, 0, 16, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(-0.2 * r, 0.25 * r), 1.2 * r, 1.2 * r);

    QRadialGradient body(centre, r, centre + QPointF(0.38 * r, -0.42 * r));
    body.setColorAt(0, QColor(104, 144, 232));
    body.setColorAt(0.22, QColor(32, 64, 172));
    body.setColorAt(0.62, QColor(8, 22, 98));
    body.setColorAt(1, QColor(2, 6, 42));
    painter.setBrush(body);
    painter.drawEllipse(centre, r, r);

    QPainterPath ball;
    ball.addEllipse(centre, r, r);
    painter.save();
    painter.setClipPath(ball);
    QRadialGradient rim(centre + QPointF(0.3 * r, -0.3 * r), 1.4 * r);
    rim.setColorAt(0, QColor(90, 150, 240, 0));
    rim.setColorAt(0.78, QColor(90, 150, 240, 0));
    rim.setColorAt(0.97, QColor(90, 150, 240, 130));
    rim.setColorAt(1, QColor(90, 150, 240, 60));
    painter.setBrush(rim);
    painter.drawEllipse(centre, r, r);

    // The gloss: a soft reflection of the sky across the top and a hard spot of the light.
    const QPointF sheenCentre = centre + QPointF(0.12 * r, -0.5 * r);
    QRadialGradient sheen(sheenCentre, 0.62 * r);
    sheen.setColorAt(0, QColor(200, 220, 255, 110));
    sheen.setColorAt(1, QColor(200, 220, 255, 0));
    painter.setBrush(sheen);
    painter.drawEllipse(sheenCentre, 0.62 * r, 0.4 * r);
    painter.restore();

    const QPointF spotCentre = centre + QPointF(0.38 * r, -0.44 * r);
    QRadialGradient spot(spotCentre, 0.26 * r);
    spot.setColorAt(0, QColor(255, 255, 255, 245));
    spot.setColorAt(0.3, QColor(235, 242, 255, 170));
    spot.setColorAt(1, QColor(220, 232, 255, 0));
    painter.setBrush(spot);
    painter.drawEllipse(spotCentre, 0.26 * r, 0.26 * r);
}

QImage drawBackground(int scale)
{
    QImage image = drawGround(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Growing down and to the left. The quiz's panels hide most of the picture; each ball
    // is placed across a strip the panels leave open (the top edge, the crossing of the
    // gaps between the first columns and rows, the left edge).
    drawSphere(painter, QPointF(455, 52), 50);
    drawSphere(painter, QPointF(307, 246), 88);
    drawSphere(painter, QPointF(112, 566), 142);
    return image;
}

// Plain libjpeg: baseline, three components, standard tables.
QByteArray encodeJpeg(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, jpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "usage: makebackground <output.jpg> [SCALE]\n");
        return 2;
    }
    const QByteArray jpeg = encodeJpeg(drawBackground(scale));
    // Written aside and renamed, so a failed run never leaves half a picture for the build.
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit()) {
        std::fprintf(stderr, "makebackground: cannot write %s: %s\n", argv[1],
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
