#pragma once

// The shared core of the toolkit's find-and-replace widgets (the find bar and the
// find dialog derive from it beside their Qt base class). It records what the user
// asked for (search and replacement strings, option bits, the kind of the last
// command) and turns each command into a call on its user, the view that owns the
// content and does the searching, highlighting and replacing. The widget itself
// never searches. GUI thread only.

#include <cstdint>

#include <QRegularExpression>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QWidget;

namespace CstRecherche {
// The kind of a search request.
enum eTypeRecherche : int32_t {
    eNouvelleRecherche = 0, // the widget is being opened on a string
    eSuivant = 1,
    ePrecedent = 2,
};

// Option bits, shared by every find widget and every searching view. "Contains" is
// the mode when neither whole word nor begins-with is set; the contains bit only
// ever appears in the find dialog's mask of visible choices.
enum eOptionRecherche : short {
    eMotEntier = 0x0001,
    eRespecterCasse = 0x0002,
    eBoucler = 0x0004,
    eVersLeHaut = 0x0010,
    eVersLeBas = 0x0020,
    eCommencePar = 0x0040,
    eContient = 0x0100,
    eFrappe = 0x0200,
};
} // namespace CstRecherche

class WidgetRechercheAbstrait;

// What a find widget calls back. The view reads the request through the widget's
// accessors and reports through ActualiseOccurrences, MetEnCoursDeRemplacerTout and
// AfficheMessageTexteIntrouvable.
class LIBGUIKIT_EXPORT UtilisateurWidgetRecherche {
public:
    // Virtual so that a user deleted through this interface is fully destroyed.
    virtual ~UtilisateurWidgetRecherche() = default;

    virtual void CallbackNettoyerRecherche() = 0;
    virtual void CallbackRecherche() = 0;
    virtual void CallbackRemplacer() = 0;
    virtual void CallbackRemplacerTout() = 0;
    virtual void CallbackAnnulerRemplacerTout() {}
};

// A remembered window position; (-1, -1) means none.
struct ProprieteWidgetRecherche {
    int32_t x = -1;
    int32_t y = -1;
};

class LIBGUIKIT_EXPORT WidgetRechercheAbstrait {
public:
    explicit WidgetRechercheAbstrait(bool avecRemplacement);
    WidgetRechercheAbstrait(WidgetRechercheAbstrait const &) = default;
    WidgetRechercheAbstrait &operator=(WidgetRechercheAbstrait const &) = default;
    // Virtual: the derived widgets are destroyed through this base.
    virtual ~WidgetRechercheAbstrait();

    // Tells the user that the text was not found; estListe when the content is a list.
    virtual void AfficheMessageTexteIntrouvable(bool estListe) const = 0;
    // Opens the widget for a request and starts a search at once.
    virtual void AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine);
    virtual void AfficheToi() = 0;
    virtual void ActualiseOccurrences(int const &courante, int const &total);
    virtual void MetEnCoursDeRemplacerTout(bool enCours);
    virtual void CacheToi() = 0;
    virtual QWidget *DonneMoiEnWidget() = 0;
    virtual void EffectuerRecherche(UniChaine const &chaine);
    virtual void MetsChaineAChercher(UniChaine chaine) = 0;
    virtual void ModifieSensRecherche(CstRecherche::eTypeRecherche type) = 0;
    virtual void PrendsChaineRecherche(QString const &chaine) = 0;
    virtual void PrendsChaineRemplacement(QString const &chaine) = 0;
    virtual void PrendsFocus() = 0;
    virtual void ChercherSuivant();
    virtual void ChercherPrecedent();
    virtual void PriseBoutonFermer() = 0;
    // Reads the controls into the strings and options.
    virtual void ActualiserEtatPanneau() = 0;
    virtual void PriseActualiserEtatPanneau() = 0;
    virtual void PriseBoutonChercher() = 0;
    virtual void PriseChercherSuivant() = 0;
    virtual void PriseChercherPrecedent() = 0;
    virtual void PriseBoutonRemplacerTout() = 0;
    virtual void PriseBoutonRemplacer() = 0;
    virtual void PriseBoutonAnnuler();

    // The user is not owned; it must outlive the widget or be removed (null) first.
    void MetsCallback(UtilisateurWidgetRecherche *utilisateur);
    UtilisateurWidgetRecherche *DonneCallback() const { return utilisateur; }
    bool OffreRemplacement() const { return offreRemplacement; }

    QString const &DonneChaineRecherche() const { return chaineRecherche; }
    QString const &DonneChaineRemplacement() const { return chaineRemplacement; }
    short DonneOptions() const { return options; }
    void PrendsOptions(short nouvelles) { options = nouvelles; }
    CstRecherche::eTypeRecherche DonneSensRecherche() const { return derniereCommande; }

    void BoutonChercher();
    void BoutonRemplacer();
    void BoutonRemplacerTout();
    void BoutonAnnulerRemplacerTout();
    void NettoyerRecherche();
    void TexteDeRechercheChanger();

    // Every character of the text is literal; case handling is left to the caller,
    // who sets it on the returned expression.
    static QRegularExpression DonneExpRegContient(QString const &texte);
    static QRegularExpression DonneExpRegCommencePar(QString const &texte);
    static QRegularExpression DonneExpRegMotEntier(QString const &texte);
    QRegularExpression DonneExpRegContient() const;
    QRegularExpression DonneExpRegCommencePar() const;
    QRegularExpression DonneExpRegMotEntier() const;

protected:
    // For the derived widgets' ActualiserEtatPanneau and MetsChaineAChercher.
    void MetsChaineRechercheInterne(QString const &chaine) { chaineRecherche = chaine; }
    void MetsChaineRemplacementInterne(QString const &chaine) { chaineRemplacement = chaine; }
    void MetsDerniereCommande(CstRecherche::eTypeRecherche type) { derniereCommande = type; }

private:
    bool offreRemplacement;
    QString chaineRecherche;
    QString chaineRemplacement;
    short options = 0;
    CstRecherche::eTypeRecherche derniereCommande = CstRecherche::eNouvelleRecherche;
    UtilisateurWidgetRecherche *utilisateur = nullptr;
};
