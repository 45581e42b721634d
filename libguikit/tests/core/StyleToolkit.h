#pragma once

// The input widgets' tests run under the application style over Fusion, as the
// programs install it; the other tests of this program keep plain Fusion, so the
// style is installed for a suite and taken back after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include "libguikit/style/DStyleProxy.h"

namespace soutien_gui {

class AvecStyleToolkit : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // A style installed before the application existed has no owner: Qt does
        // not delete it when it is replaced.
        QStyle *ancien = QApplication::style();
        bool const orphelin = ancien != nullptr && ancien->parent() == nullptr;
        QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
        if (orphelin)
            delete ancien;
    }
    static void TearDownTestSuite() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

// A widget shown in a window of its own and made active, so that focus is real.
inline void MontreEtActive(QWidget &fenetre)
{
    fenetre.show();
    fenetre.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
}

// A pointer move to the position, delivered to the widget (QTest::mouseMove does
// not send move events to widgets without a pressed button on every platform).
inline void Deplace(QWidget *widget, QPoint position)
{
    QPointF const global = widget->mapToGlobal(QPointF(position));
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(position), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &deplacement);
}

} // namespace soutien_gui
