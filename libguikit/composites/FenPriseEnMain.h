#pragma once

// The getting-started window: a few topics (corrector, dictionaries, guides,
// customisations, what's new), each a link button that opens an introduction page
// of the maker's web site in the browser, with a check box marking the topic as
// seen. CtrlFenPriseEnMainInterface reads the JSON description and builds the
// links; the program derives it (product name, version, language modules, where
// the seen marks are stored) and sets FenPriseEnMain::monCtrl before the window is
// made. Every query value of a link is percent-encoded, so a product name holding
// "&", "=", "#" or spaces cannot change the address. A damaged description leaves
// what was read before the damage. GUI thread only.

#include <functional>
#include <vector>

#include <QDialog>
#include <QPoint>
#include <nlohmann/json_fwd.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSvgWidget;
class Reglage;


// The resources the window reads.
inline constexpr char kRessourcePriseEnMain[] = ":/fichiers/DonneesPriseEnMain.json";
inline constexpr char kStylePriseEnMain[] = ":/Style/FenPriseEnMain.qss";
inline constexpr char kImagePriseEnMain[] = ":/Images/fenetre-decouvrir-quorvel.svg";
// The platform the web pages know the product by.
inline constexpr char16_t kPlateformePriseEnMain[] = u"win";
// The maker's site, before the pages' paths.
inline constexpr char16_t kAdresseSitePriseEnMain[] = u"https://www.quorvel.com";

struct LIBGUIKIT_EXPORT RangeePriseEnMain {
    UniChaine titre;
    UniChaine lien;
    UniChaine cle;
    bool cochee = false;
};

class LIBGUIKIT_EXPORT CtrlFenPriseEnMainInterface {
public:
    CtrlFenPriseEnMainInterface();
    CtrlFenPriseEnMainInterface(CtrlFenPriseEnMainInterface const &) = default;
    CtrlFenPriseEnMainInterface &operator=(CtrlFenPriseEnMainInterface const &) = default;
    virtual ~CtrlFenPriseEnMainInterface();

    virtual void EcrisReglage(UniChaine const &cle, bool valeur) = 0;
    virtual UniChaine DonneParametreNomProduit() = 0;
    virtual UniChaine DonneParametreVersion() = 0;
    virtual UniChaine DonneParametreModulesLangue(bool francais, bool anglais) = 0;
    // The site the description's paths are relative to (a setting of the program;
    // kAdresseSitePriseEnMain by default). Links that are already absolute https
    // addresses are kept.
    virtual UniChaine DonneAdresseSite() { return UniChaine(kAdresseSitePriseEnMain); }

    // Reads a JSON description (UTF-8); rows are appended to those present. Any
    // failure ends the reading and keeps what was read.
    void Initialise(UniChaine const &json, bool moduleFrancais, bool moduleAnglais);

    UniChaine DonneTitreFenetre() const { return titreFenetre; }
    UniChaine DonneExplication() const { return explication; }
    std::vector<RangeePriseEnMain> const &PreteVecteurRangeesPriseEnMain() const { return rangees; }

    // The settings that hold the seen marks (not owned).
    void MetsReglages(std::vector<Reglage *> r) { reglages = std::move(r); }

    // The link of a page with its query, each value percent-encoded.
    static UniChaine ConstruisLien(UniChaine const &page, UniChaine const &produit, UniChaine const &plateforme,
                                   UniChaine const &modules, UniChaine const &version);
    // Whether a setting's key is the row key (parts separated by '.', '/' or '\').
    static bool CleCorrespond(Reglage const &reglage, UniChaine const &cle);

protected:
    void Deserialise(nlohmann::json const &json);
    RangeePriseEnMain DeserialiseRangee(nlohmann::json const &json);
    bool LisReglage(UniChaine const &cle) const;

    bool moduleFrancais = false;
    bool moduleAnglais = false;
    UniChaine titreFenetre;
    UniChaine explication;
    std::vector<RangeePriseEnMain> rangees;
    std::vector<Reglage *> reglages;
};

class LIBGUIKIT_EXPORT FenPriseEnMain : public QDialog {
    Q_OBJECT

public:
    static FenPriseEnMain *AlloueInstance(bool moduleFrancais, bool moduleAnglais);
    static FenPriseEnMain *Instance() { return monInstance; }
    static void LibereSingleton();

    void MetsCallbackFermeture(std::function<void(QPoint)> rappel) { rappelFermeture = std::move(rappel); }

    QLabel *PreteTitre() const { return titre; }
    QLabel *PreteExplication() const { return explicationLabel; }
    QScrollArea *PreteZone() const { return zone; }
    std::vector<QHBoxLayout *> const &PreteLayoutsRangees() const { return layoutsRangees; }

    // The program's controller; not owned.
    static CtrlFenPriseEnMainInterface *monCtrl;

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    FenPriseEnMain(bool moduleFrancais, bool moduleAnglais);
    ~FenPriseEnMain() override;
    void OuvreLien(RangeePriseEnMain const &rangee, QPushButton *bouton, QCheckBox *caseACocher);

    QLabel *titre = nullptr;
    QLabel *explicationLabel = nullptr;
    QSvgWidget *image = nullptr;
    QScrollArea *zone = nullptr;
    std::vector<QHBoxLayout *> layoutsRangees;
    std::function<void(QPoint)> rappelFermeture;

    static FenPriseEnMain *monInstance;
};
