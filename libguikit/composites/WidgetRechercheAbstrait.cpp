/*
 * Turns search commands into calls on the registered user. A search command typically stores its
 * kind in derniereCommande, has the derived widget read its controls through
 * ActualiserEtatPanneau, and calls the user last: the callbacks take no arguments, so the view
 * pulls strings, options and direction back through the accessors and must find them up to date.
 * With no user set, the state is still updated and the callback is skipped.
 */
#include "libguikit/composites/WidgetRechercheAbstrait.h"

WidgetRechercheAbstrait::WidgetRechercheAbstrait(bool avecRemplacement) : offreRemplacement(avecRemplacement) {}

WidgetRechercheAbstrait::~WidgetRechercheAbstrait() = default;

// Only eNouvelleRecherche clears the previous search and takes the focus. The other types ignore
// chaine and go straight to showing the widget, setting the direction and searching.
void WidgetRechercheAbstrait::AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine)
{
    if (type == CstRecherche::eNouvelleRecherche) {
        if (utilisateur != nullptr)
            utilisateur->CallbackNettoyerRecherche();
        ActualiseOccurrences(0, 0);
        chaine.NettoieBlancs();
        // A text left empty by the cleaning is not passed on, yet the widget still opens and the
        // search callback below still runs.
        if (!chaine.EstVide())
            MetsChaineAChercher(chaine);
        PrendsFocus();
    }
    AfficheToi();
    ModifieSensRecherche(type);
    if (utilisateur != nullptr)
        utilisateur->CallbackRecherche();
}

// Does nothing by default, so a derived widget that shows no counter need not override it.
void WidgetRechercheAbstrait::ActualiseOccurrences(int const &, int const &) {}

void WidgetRechercheAbstrait::MetEnCoursDeRemplacerTout(bool) {}

void WidgetRechercheAbstrait::EffectuerRecherche(UniChaine const &chaine)
{
    if (chaine.EstVide())
        return;
    derniereCommande = CstRecherche::ePrecedent;
    MetsChaineAChercher(chaine);
    if (utilisateur != nullptr)
        utilisateur->CallbackRecherche();
}

void WidgetRechercheAbstrait::ChercherSuivant()
{
    derniereCommande = CstRecherche::eSuivant;
    ActualiserEtatPanneau();
    if (utilisateur != nullptr)
        utilisateur->CallbackRecherche();
}

void WidgetRechercheAbstrait::ChercherPrecedent()
{
    derniereCommande = CstRecherche::ePrecedent;
    ActualiserEtatPanneau();
    if (utilisateur != nullptr)
        utilisateur->CallbackRecherche();
}

void WidgetRechercheAbstrait::PriseBoutonAnnuler() {}

void WidgetRechercheAbstrait::MetsCallback(UtilisateurWidgetRecherche *nouvelUtilisateur)
{
    utilisateur = nouvelUtilisateur;
}

void WidgetRechercheAbstrait::BoutonChercher()
{
    ChercherSuivant();
}

void WidgetRechercheAbstrait::BoutonRemplacer()
{
    ActualiserEtatPanneau();
    if (utilisateur != nullptr)
        utilisateur->CallbackRemplacer();
}

void WidgetRechercheAbstrait::BoutonRemplacerTout()
{
    ActualiserEtatPanneau();
    // Added after the controls are read, since that step refreshes options and could drop these
    // bits. The OR keeps the other choices: 0x0002 becomes 0x0026.
    options = static_cast<short>(options | CstRecherche::eBoucler | CstRecherche::eVersLeBas);
    if (utilisateur != nullptr)
        utilisateur->CallbackRemplacerTout();
}

void WidgetRechercheAbstrait::BoutonAnnulerRemplacerTout()
{
    if (utilisateur != nullptr)
        utilisateur->CallbackAnnulerRemplacerTout();
}

void WidgetRechercheAbstrait::NettoyerRecherche()
{
    if (utilisateur != nullptr)
        utilisateur->CallbackNettoyerRecherche();
    ActualiseOccurrences(0, 0);
}

void WidgetRechercheAbstrait::TexteDeRechercheChanger()
{
    derniereCommande = CstRecherche::eSuivant;
    ActualiserEtatPanneau();
    // Marks the request as coming from a text change; like the bits of a replace-all, it has to
    // follow the reading of the controls.
    options = static_cast<short>(options | CstRecherche::eFrappe);
    if (utilisateur != nullptr)
        utilisateur->CallbackRecherche();
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegContient(QString const &texte)
{
    // Escaping makes "a.b" match those three characters and not "axb". An empty text gives an
    // empty pattern, which matches at every position.
    return QRegularExpression(QRegularExpression::escape(texte));
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegCommencePar(QString const &texte)
{
    // The boundary stands in front only: "port" is found in "porte" but not in "rapport".
    return QRegularExpression(QStringLiteral("\\b(") + QRegularExpression::escape(texte) + QStringLiteral(")"));
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegMotEntier(QString const &texte)
{
    // With a boundary on both sides, "port" is found in "le port" but not in "porte".
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(texte), 0, QLatin1Char(' ')));
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegContient() const
{
    return DonneExpRegContient(chaineRecherche);
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegCommencePar() const
{
    return DonneExpRegCommencePar(chaineRecherche);
}

QRegularExpression WidgetRechercheAbstrait::DonneExpRegMotEntier() const
{
    return DonneExpRegMotEntier(chaineRecherche);
}
