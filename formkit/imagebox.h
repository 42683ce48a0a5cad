// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The control that shows a JPEG picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace formkit {

// Draws its picture at the picture's own size from the control's top-left corner, clipped
// to the control: never stretched or centred. On a screen scaled above 100 % it draws from
// the sharper picture where it has one: the same picture with twice the pixels each way.
class ImageBox : public QWidget
{
public:
    using QWidget::QWidget;

    // Decodes the data; on failure prints one line to stderr and shows nothing. The sharper
    // picture is decoded when first drawn; if it cannot be, the picture is drawn instead. Both
    // data are kept shared, not copied: a resource's bytes stay where they are.
    bool loadJpeg(QByteArray data, QByteArray sharper = {});
    // The same with the picture decoded from the data already, or a null picture and the reason.
    bool setPicture(const QImage &picture, const QString &error, QByteArray data,
                    QByteArray sharper = {});

    // Gives the decoded pictures back once they are painted, and decodes them again from their
    // data for the next paint: for a picture under opaque controls in a window whose pixels the
    // platform keeps, which is painted again only when the whole window is.
    void setKeepsPictures(bool keep);
    bool holdsPictures() const { return !m_picture.isNull() || !m_sharper.isNull(); }

    // The picture at its own size, and the one drawn at this device pixel ratio; until the box
    // is next painted.
    const QImage &picture();
    const QImage &pictureFor(qreal devicePixelRatio);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray m_data;
    QImage m_picture;
    QSize m_size; // empty where the picture could not be decoded: nothing is shown then
    QByteArray m_sharperData;
    QImage m_sharper;
    bool m_sharperFailed = false;
    bool m_keepsPictures = true;
};

} // namespace formkit
