// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitbtn.h"

#include "glyphs.h"

namespace formkit {

namespace {

// Maps each button kind to a glyph and a caption in one switch, which setKind and defaultCaption
// both read. bkCustom gets an empty caption, and setKind gives it a null icon, so the glyph
// returned with it is not drawn.
struct KindInfo {
    Glyph glyph;
    const char *caption;
};

KindInfo kindInfo(TBitBtnKind kind)
{
    switch (kind) {
    case bkHelp: return {Glyph::Help, "&Help"};
    case bkRetry: return {Glyph::Retry, "&Retry"};
    case bkAbort: return {Glyph::Abort, "Abort"};
    case bkYes: return {Glyph::Yes, "&Yes"};
    case bkClose: return {Glyph::Close, "&Close"};
    case bkCustom: break;
    }
    return {Glyph::Help, ""};
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent)
    : QPushButton(parent)
{
    setIconSize(QSize(18, 18));
    // The kind is read at the click, so a later setKind takes effect without reconnecting.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_kind == bkClose)
            window()->close();
    });
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    m_kind = kind;
    setIcon(kind == bkCustom ? QIcon() : glyphIcon(kindInfo(kind).glyph));
    setText(defaultCaption(kind));
}

QString TBitBtn::defaultCaption(TBitBtnKind kind)
{
    return QString::fromLatin1(kindInfo(kind).caption);
}

} // namespace formkit
