/*
 * Lays out an editable combo box and a small close button in one row and relays their signals as
 * the widget's own. It neither hides itself nor clears its text: that is left to whoever receives
 * the signals.
 */
#include "Quorvel/correction-zone/WidgetRecherche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

WidgetRecherche::WidgetRecherche(QWidget *parent) : QFrame(parent)
{
    boutonFermer = new QToolButton(this);
    boutonFermer->setIcon(QIcon(QStringLiteral(":/Images/x.png")));
    boutonFermer->setIconSize(QSize(10, 8));
    boutonFermer->setFixedSize(20, 20);
    boutonFermer->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonFermer->setAutoRaise(true);
    boutonFermer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    UniChaine const loupe(std::u16string(u":/Images/iconeLoupe16.svg"));
    champ = new DComboJetonable(this, true, loupe, UniChaine(), loupe, UniChaine());
    champ->setEditable(true);

    auto *disposition = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->setContentsMargins(6, 2, 2, 2);
    disposition->addWidget(champ);
    disposition->addWidget(boutonFermer);
    adjustSize();

    connect(boutonFermer, &QToolButton::clicked, this, &WidgetRecherche::SignalTerminer);
    connect(champ, &QComboBox::editTextChanged, this, &WidgetRecherche::SignalTexteChangay);
}

// Null for a combo box that is not editable; the constructor's setEditable(true) is what creates
// the line edit.
QLineEdit *WidgetRecherche::DonneLigne() const { return champ->lineEdit(); }

void WidgetRecherche::keyPressEvent(QKeyEvent *evenement)
{
    // A key comes here once the focused child has ignored it; accepting Escape keeps it from
    // travelling on to the parent widgets.
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        emit SignalTerminer();
        return;
    }
    QFrame::keyPressEvent(evenement);
}
