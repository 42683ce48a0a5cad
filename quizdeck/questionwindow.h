// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in which a topic shows one of its two questions.
#pragma once

#include "content.h"
#include "questionpictures.h"
#include "backingstore.h"

#include <QWidget>

#include <QStringList>

#include <array>
#include <vector>

class Memo;
class TextPicture;

namespace formkit {
class Announcer;
}

class QuestionWindow : public QWidget
{
public:
    // Built from the content row of window Form<form>.
    explicit QuestionWindow(int form);

    const quiz::QuestionWindowContent &content() const { return m_content; }

    // Visible without modality, in front and active; already visible, only brought to the front.
    void showWindow();
    // Memo k visible, the other hidden.
    void showQuestion(int k);

    // Takes the texts of another quiz's topic: the caption and both questions, rows of markup.
    // The window is hidden; what it will show is laid out when it is next prepared or shown.
    // fromFile: a teacher's texts, set with their maths (Memo::Typesetting). A question's picture,
    // where it has one, shares its box with the text.
    void setTexts(const QString &caption, const std::array<QStringList, 2> &questions,
                  bool fromFile = false, const std::array<quiz::QuestionImage, 2> &pictures = {});
    // The questions' answers, rows of markup (none where empty), after their texts: kept from the
    // class until the host asks for the one shown, by Page Down (what presenters' remotes send)
    // or Space; Page Up hides it again, and a question opens with its answer hidden.
    void setAnswers(const std::array<QStringList, 2> &answers);

    // Whether the window is the one the chooser's next click is likely to open, and with which
    // question, 1 or 2 (0: it is not): its pixels are then kept ready while it is hidden, and
    // the question's text is painted ahead, so that it opens without waiting for either.
    void setReady(int question);

    // Lays out both questions and draws their glyphs once, unseen, and keeps a question's text
    // as a picture where Qt would not keep the glyphs or where it is the ready question, so that
    // no opening waits for either.
    void prepare();
    // Prepares the next question not prepared since the texts were set, or where it is a long one
    // of a teacher's, a few milliseconds more of it; true once both are prepared.
    bool prepareNext();
    bool isPrepared() const { return m_prepared; }

    Memo *Memo1 = nullptr;
    Memo *Memo2 = nullptr;

    // The pictures of the read-only memos' text (see TextPicture), owned by their memos.
    const std::vector<TextPicture *> &textPictures() const { return m_pictures; }
    // Question k's (1, 2) picture beside or below its text; null without one.
    QWidget *pictureBox(int k) const;

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintTextAhead();
    bool prepareStep(Memo *memo);
    // The shown question, whole, through the screen reader: it reads only a text's first row.
    void readAloud();
    // The box question k (0, 1) has in the window at its present size.
    QRect questionBox(int k) const;
    // Fits question k's text, and its picture where it has one, into box.
    void placeQuestion(int k, const QRect &box);

    const quiz::QuestionWindowContent &m_content;
    std::vector<TextPicture *> m_pictures;
    std::array<quiz::QuestionImage, 2> m_images;
    std::array<QWidget *, 2> m_imageBoxes{};
    std::array<bool, 2> m_pictureAlone{}; // a question without text: its picture takes the box
    int m_shownQuestion = 0;
    int m_readyQuestion = 0;
    bool m_prepared = false;
    int m_memosPrepared = 0;
    bool m_fromFile = false;
    int m_stripTop = -1; // the next strip of the memo being prepared to draw; -1 before it is shown
    formkit::KeptPixels m_pixels;
    formkit::Announcer *m_announcer = nullptr;
    bool m_readOnActivation = false;
};
