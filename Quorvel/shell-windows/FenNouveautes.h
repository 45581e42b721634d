#pragma once

// The what's-new window: the page of what changed in this version, installed
// with the product next to its image, shown in an HTML view. One instance per
// process; closing hides it and the next opening shows the same page. A link
// followed in the page opens in the user's browser, never in the view.

#include <QFrame>
#include <QString>

class DAfficheurHtmlQWebKitGenerique;

class FenNouveautes : public QFrame {
    Q_OBJECT

public:
    // An administrator may replace the page: beyond this size it is not loaded.
    static constexpr qint64 kOctetsMaxPage = 16 * 1024 * 1024;

    // The page installed with the product.
    FenNouveautes();
    // The page of that file (an empty path: none).
    explicit FenNouveautes(QString const &chemin);
    ~FenNouveautes() override;

    DAfficheurHtmlQWebKitGenerique *DonneAfficheur() const { return monAfficheur; }

private:
    // Reads the installed page once; a missing, unreadable or oversized file
    // leaves the view empty.
    void ChargePage(QString const &chemin);

    DAfficheurHtmlQWebKitGenerique *monAfficheur = nullptr;
};

// The single instance, made on first call.
FenNouveautes *DonneFenNouveautes();
// Deletes the instance, if any.
void LibereFenNouveautes();
// The instance when one exists, else null (never makes one).
FenNouveautes *FenNouveautesExistante();
