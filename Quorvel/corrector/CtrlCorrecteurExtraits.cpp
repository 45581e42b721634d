// Small texts the corrector shows about its document (extracts for bubbles,
// tooltips and titles, the document's name, its language badges), and the
// record of the ranges it highlighted in the window.

#include <algorithm>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"

namespace {

constexpr int kLongueurExtraitListe = 1000;
constexpr int kLongueurTitreSansNom = 50;

// The first n units of the text, never half of a surrogate pair, then "…".
UniChaine Coupe(UniChaine const &texte, int n)
{
    std::u16string const &t = texte.Texte();
    if (n > 0 && n < static_cast<int>(t.size()) && (t[static_cast<std::size_t>(n)] & 0xFC00) == 0xDC00 &&
        (t[static_cast<std::size_t>(n - 1)] & 0xFC00) == 0xD800)
        --n;
    std::u16string coupe = t.substr(0, static_cast<std::size_t>(n));
    coupe += u'\u2026';
    return UniChaine(std::u16string_view(coupe));
}

bool Chevauche(std::pair<int32_t, int32_t> const &paire, int debut, int fin)
{
    return paire.first < fin && debut < paire.second;
}

} // namespace

UniChaine CtrlCorrecteur::DonneExtraitTexte(int debut, int fin, int longueurMax, bool blancsPourRC) const
{
    if (fenetre == nullptr || debut < 0 || debut >= fin || fenetre->DonneLongueurTexte() < fin)
        return {};
    UniChaine texte = fenetre->DonneTexte(debut, fin);
    if (longueurMax > 0 && longueurMax < texte.Longueur())
        texte = Coupe(texte, longueurMax);
    if (blancsPourRC)
        texte.RemplaceRCParBlancs();
    return texte;
}

UniChaine CtrlCorrecteur::DonneTexteEntreAffichages(Affichage const *premier, Affichage const *dernier, int debut,
                                                    int fin) const
{
    if (premier == nullptr)
        return {};
    if (premier->DonneIndexZone() == documentCourant)
        return DonneExtraitTexte(debut, fin, kLongueurExtraitListe, true);
    // Another document's sentences are not in the window: their own texts
    // are read, the first from the range's start, each cut to what is still
    // missing of the range.
    if (dernier == nullptr || debut >= fin)
        return {};
    int reste = fin - debut;
    std::u16string texte;
    int const decalage = std::max(0, debut - premier->DonneDebutDansTexte());
    {
        UniChaine const textePremier = premier->DonneTexteAffiche();
        std::u16string const &p = textePremier.Texte();
        if (static_cast<std::size_t>(decalage) < p.size())
            texte = p.substr(static_cast<std::size_t>(decalage), static_cast<std::size_t>(reste));
        reste -= static_cast<int>(texte.size());
    }
    int const n = static_cast<int>(affichages.Taille());
    for (int i = premier->rang + 1; reste > 0 && i >= 1 && i < n && i <= dernier->rang; ++i) {
        UniChaine const texteSuivant = affichages[static_cast<uint64_t>(i)]->DonneTexteAffiche();
        std::u16string const &suivant = texteSuivant.Texte();
        std::size_t const pris = std::min(suivant.size(), static_cast<std::size_t>(reste));
        texte.append(suivant, 0, pris);
        reste -= static_cast<int>(suivant.size());
    }
    UniChaine resultat{std::u16string_view(texte)};
    resultat.RemplaceRCParBlancs();
    if (resultat.Longueur() > kLongueurExtraitListe)
        resultat = Coupe(resultat, kLongueurExtraitListe);
    return resultat;
}

UniChaine CtrlCorrecteur::DonneNomDocumentPourTitre() const
{
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    if (agent == nullptr)
        return {};
    UniChaine nom = agent->DonneNomDocument();
    if (nom.EstVide()) {
        if (fenetre == nullptr)
            return {};
        int const longueur = fenetre->DonneLongueurTexte();
        UniChaine texte = fenetre->DonneTexte(0, longueur);
        if (longueur > kLongueurTitreSansNom)
            texte = Coupe(texte, kLongueurTitreSansNom);
        texte.RemplaceRCParBlancs();
        return texte;
    }
    if (agent->DonneNomApplication().Contient(UniChaine(u"Microsoft"))) {
        int point = -1;
        if (nom.TrouveDernier(u'.', &point) && point > 0)
            nom = nom.SousChaine(0, point);
    }
    return nom;
}

void CtrlCorrecteur::EffaceSurlignagesAffichages(Affichage const *premier, Affichage const *dernier)
{
    int debut = -1;
    int fin = -1;
    if (premier != nullptr) {
        if (dernier == nullptr)
            dernier = premier;
        for (int32_t r = premier->rangAffiche; r <= dernier->rangAffiche; ++r)
            affichagesLies.insert(r);
        debut = premier->DonneDebutDansTexte();
        fin = dernier->DonneDebutDansTexte() + dernier->DonneTexteAffiche().Longueur() + dernier->DonneNbRCFinaux();
    } else {
        affichagesLies.clear();
    }
    if (fenetre != nullptr) {
        StDrapeauSauve garde(selectionEnCours, true);
        fenetre->SurligneIntervalle(debut, fin, false);
    }
    if (premier == nullptr) {
        intervallesSurlignesParDocument.clear();
        intervallesSurlignes.clear();
        return;
    }
    std::erase_if(intervallesSurlignes, [&](auto const &paire) { return Chevauche(paire, debut, fin); });
}

void CtrlCorrecteur::ActualiseMarquesIntervalle(int debut, int fin, bool selectif)
{
    if (fenetre == nullptr)
        return;
    int const longueur = fenetre->DonneLongueurTexte();
    debut = std::min(debut, longueur);
    fin = std::min(fin, longueur);
    fenetre->ActualiseMarques(debut, fin);
    fenetre->SurligneIntervalle(debut, fin, selectif);
    if (!selectif)
        fenetre->IntervalleAnalyse(debut, fin);
}

bool CtrlCorrecteur::TrouveIntervalleMarqueOuSurligne(Affichage *affichage, int debut, int fin,
                                                      IntervalleCollecte &resultat)
{
    if (affichage != nullptr && affichage->TrouveIntervalleMarque(debut, fin, resultat))
        return true;
    std::vector<std::pair<int32_t, int32_t>> const &liste =
        estMultiDocument ? intervallesSurlignesParDocument[documentCourant] : intervallesSurlignes;
    for (auto const &paire : liste) {
        if (Chevauche(paire, debut, fin)) {
            resultat = IntervalleCollecte{};
            resultat.debut = paire.first;
            resultat.fin = paire.second;
            return true;
        }
    }
    return false;
}
