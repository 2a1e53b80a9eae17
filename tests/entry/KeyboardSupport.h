#pragma once
// Keys as an operator types them: into the widget that holds the cursor.
#include "entry/InpScreen.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace entrytest {

// The object name of the widget that holds the cursor, for failure texts.
inline std::string focused()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string("nothing");
}

// Types the text into the widget that holds the cursor.
inline void type(const char* text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no field has the focus for " << text;
    QTest::keyClicks(w, QString::fromLatin1(text));
    QApplication::processEvents();
}

// One key (with modifiers) into the widget that holds the cursor.
inline void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no field has the focus for key " << which;
    QTest::keyClick(w, which, modifiers);
    QApplication::processEvents();
}

// Types the text and presses Enter.
inline void enter(const char* text)
{
    type(text);
    key(Qt::Key_Return);
}

// One contact by keyboard from an empty call field, in RUN: the call, both
// reports and the exchange, each ended with Enter.
inline void contact(InpScreen* e, const char* call, const char* exchange)
{
    e->StartE_Click();
    QApplication::processEvents();
    ASSERT_TRUE(e->ECall->hasFocus()) << focused();
    enter(call);
    enter("599");
    enter("599");
    enter(exchange);
}

} // namespace entrytest
