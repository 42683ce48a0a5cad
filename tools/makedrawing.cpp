// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the powers example's picture for «the area of a circle whose radius is tripled»: the
// circle of radius r inside the one of radius 3r, both from one centre, as a textbook draws them:
// black lines on white, the radii marked.
//   makedrawing OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedrawing OUT.png\n");
        return 2;
    }
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(200, 200);
    constexpr qreal r = 56;
    painter.setPen(QPen(Qt::black, 4));
    painter.drawEllipse(centre, 3 * r, 3 * r);
    painter.setBrush(QColor(210, 210, 210));
    painter.drawEllipse(centre, r, r);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    // The small radius up and to the left, the large one to the right, as labels fit them.
    const QPointF small = centre + QPointF(-r * std::cos(0.8), -r * std::sin(0.8));
    painter.drawLine(centre, small);
    painter.drawLine(centre, centre + QPointF(3 * r, 0));
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 5, 5);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(34);
    font.setItalic(true);
    painter.setFont(font);
    painter.drawText(QRectF(centre.x() - 18, centre.y() - 56, 36, 40), Qt::AlignCenter,
                     QStringLiteral("r"));
    painter.drawText(QRectF(centre.x() + 55, centre.y() - 46, 70, 40), Qt::AlignCenter,
                     QStringLiteral("3r"));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "png", 9)) {
        std::fprintf(stderr, "makedrawing: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
