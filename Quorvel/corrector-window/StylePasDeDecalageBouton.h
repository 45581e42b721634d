#pragma once

// A proxy style under which a checked button draws its label where it draws
// it unchecked: the application style's press shift applies only to buttons
// that are pressed and not on, so that a row of toggle buttons keeps its
// labels aligned. GUI thread only.

#include <QProxyStyle>

class StylePasDeDecalageBouton : public QProxyStyle {
    Q_OBJECT

public:
    // The base style is the application's (not owned).
    StylePasDeDecalageBouton();
    ~StylePasDeDecalageBouton() override;

    int pixelMetric(PixelMetric metrique, QStyleOption const *option = nullptr,
                    QWidget const *widget = nullptr) const override;
};
