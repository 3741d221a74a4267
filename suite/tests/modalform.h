#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace modalform {

// Answers the modal window of type Form once it is shown: `act` gets the window. A window that
// `act` leaves open is closed, so that a failed expectation does not leave the test waiting.
template <class Form>
void whenShown(std::function<void(Form &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        act(*form);
        if (form->isVisible())
            form->reject();
    });
}

} // namespace modalform
