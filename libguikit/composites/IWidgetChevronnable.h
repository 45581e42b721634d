#pragma once

// The base of the widgets that a chevron frame shows in a row and folds into its
// chevron menu when they do not fit: it says what stands for the widget in the
// menu (an action or a submenu, and a title), and which widths it may take.

#include <QFrame>
#include <QSize>
#include <QString>

#include "libguikit/ExportGuikit.h"

class QAction;
class QMenu;

class LIBGUIKIT_EXPORT IWidgetChevronnable : public QFrame {
    Q_OBJECT

public:
    explicit IWidgetChevronnable(QWidget *parent = nullptr);
    ~IWidgetChevronnable() override;

    // A new menu or action without parent: the caller owns and deletes it.
    virtual QMenu *DonneQMenu();
    virtual QAction *DonneQAction();
    virtual QString DonneTitre() const = 0;
    // Both give the size hint unless a widget says otherwise.
    virtual QSize DonneTailleMin() const;
    virtual QSize DonneTailleMax() const;
    // True when the widget stands in the menu as an action rather than a submenu.
    virtual bool EstUneAction() const;

public slots:
    virtual void PriseExecuteAction() = 0;
};
