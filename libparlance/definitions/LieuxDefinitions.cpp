// Place names in the definitions article: the maps read from a definition's
// coordinates, its heritage sites and heritage links, and the encyclopedia
// links of the locutions' own articles.

#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include <cmath>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/readers/DonneesDefinitionsML.h"

using Conv = XMLConvertisseurDefinitionsML;
using Gen = XMLGenerateurDefinitionsImpl;
using Carte = XMLGenerateurDefinitions::CoordonneesCarte;

namespace {

using MotPossede = std::unique_ptr<InterfaceRovavo_MotResultat>;

// Turns stored coordinate texts into signed decimal degrees and map records, and prepares the
// heritage and encyclopedia links of the article. TraiterListeCartes cuts a stored text into a
// name and coordinate pairs, has LisCoordonneesLL read each pair, and hands the finished map to
// AjoutCoordonnees, which files it with the level and with the generator.
// TraiterListeEnclyPatrimoines goes through the same path and then completes the map it has just
// added. The last methods withdraw encyclopedia links from locutions by the form of their title,
// and gather facts on marks over a tree of levels.
void SauteBlancs(std::u16string const &t, int &i)
{
    while (i < static_cast<int>(t.size()) && UniCaractere::EstBlanc(t[i]))
        ++i;
}

// Digits (and, for the seconds, periods) followed directly by the sign; the
// number they make, or false.
bool LisPartie(std::u16string const &t, int &i, char16_t signe, bool avecPoints, double &valeur)
{
    int const debut = i;
    while (i < static_cast<int>(t.size()) && (UniCaractere::EstChiffre(t[i]) || (avecPoints && t[i] == u'.')))
        ++i;
    // At least one character must be read and the sign must touch it: a blank between number and
    // sign is refused. After a refusal the index stays where reading stopped; after success it is
    // past the sign.
    if (i == debut || i >= static_cast<int>(t.size()) || t[i] != signe)
        return false;
    std::string chiffres;
    for (int k = debut; k < i; ++k)
        chiffres += static_cast<char>(t[k]);
    ++i;
    char *fin = nullptr;
    valeur = std::strtod(chiffres.c_str(), &fin);
    // "1.2.3" is no number.
    return fin && *fin == '\0';
}

UniChaine Echappe(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

// Only web addresses become links in the article.
bool EstAdresseWeb(UniChaine const &adresse)
{
    return XMLGenerateurOuvrageImpl::EstAdresseWeb(adresse.NettoieBlancs().Texte());
}

} // namespace

// Reads degrees, minutes, seconds, a cardinal letter and a period, in that order and with no part
// optional. A failure returns 0, which is also a valid coordinate, so the caller has to look at
// the flag. The position moves in both cases, to just after the period or to where reading
// stopped.
double Conv::LisCoordonnees(UniChaine const &texte, int &position, UniChaine &affichage, bool *lue)
{
    if (lue)
        *lue = false;
    std::u16string const &t = texte.Texte();
    int i = position;
    double degres = 0;
    double minutes = 0;
    double secondes = 0;
    SauteBlancs(t, i);
    bool ok = LisPartie(t, i, u'\u00B0', false, degres);
    if (ok) {
        SauteBlancs(t, i);
        ok = LisPartie(t, i, u'\'', false, minutes);
    }
    if (ok) {
        SauteBlancs(t, i);
        ok = LisPartie(t, i, u'"', true, secondes);
    }
    char16_t lettre = 0;
    if (ok) {
        SauteBlancs(t, i);
        ok = i < static_cast<int>(t.size());
        if (ok) {
            lettre = t[i];
            // West is the letter O; a W is refused.
            ok = lettre == u'N' || lettre == u'S' || lettre == u'E' || lettre == u'O';
            ++i;
        }
    }
    // The period after the letter is part of the format, which is why TraiterListeCartes adds one
    // when the stored text lacks it.
    ok = ok && i < static_cast<int>(t.size()) && t[i] == u'.';
    if (!ok) {
        position = i;
        return 0;
    }
    ++i;
    position = i;
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    UniChaine point;
    switch (lettre) {
    case u'N':
        point = Localise("N.", "Point cardinal Nord abrégé", langue);
        break;
    case u'S':
        point = Localise("S.", "Point cardinal Sud abrégé", langue);
        break;
    case u'E':
        point = Localise("E.", "Point cardinal Est abrégé", langue);
        break;
    default:
        point = Localise("O.", "Point cardinal Ouest abrégé", langue);
        break;
    }
    // The displayed text leaves the seconds out, while the value returned below includes them.
    affichage = UniChaine().Format(u"%0f\u00B0 %0f\u2032 %s", degres, minutes, &point);
    if (lue)
        *lue = true;
    // 52° 44' 24.44" N. gives 52 + 0.7333 + 0.0068, about 52.7401. South and west are negative: 1°
    // 8' 26.13" O. gives about -1.1406.
    double const valeur = degres + minutes / 60 + secondes / 3600;
    return (lettre == u'S' || lettre == u'O') ? -valeur : valeur;
}

// Reads the latitude and then the longitude from a single text. On refusal neither the point nor
// the display text is changed; the text itself may have been replaced by its corrected form.
bool Conv::LisCoordonneesLL(UniChaine &texte, XMLGenerateurDefinitions::Coordonnee &point, UniChaine *affichage)
{
    // Two stored texts carry typing slips.
    if (texte == UniChaine(u" 52° ° 44' 24.44\" N. 1° 8' 26.13\" O."))
        texte = UniChaine(u" 52° 44' 24.44\" N. 1° 8' 26.13\" O.");
    else if (texte == UniChaine(u" 5252° 35' 11.34\" N. 2° 42' 13.5\" O."))
        texte = UniChaine(u" 52° 35' 11.34\" N. 2° 42' 13.5\" O.");
    int position = 0;
    UniChaine latitude;
    UniChaine longitude;
    bool lueLatitude = false;
    bool lueLongitude = false;
    // Both calls share the position, so the second begins where the first stopped and their order
    // cannot be exchanged.
    double const lat = LisCoordonnees(texte, position, latitude, &lueLatitude);
    double const lon = LisCoordonnees(texte, position, longitude, &lueLongitude);
    // A coordinate that does not read, or lies off the globe, would put the
    // place at a wrong point: the pair is refused.
    if (!lueLatitude || !lueLongitude || std::fabs(lat) > 90 || std::fabs(lon) > 180)
        return false;
    point.latitude = lat;
    point.longitude = lon;
    if (affichage)
        *affichage = UniChaine().Format(u"%s \u2014 %s", &latitude, &longitude);
    return true;
}

// A stored text is an optional name followed by up to three pairs separated by commas: centre,
// south-west corner and north-east corner. The last pair always goes to the north-east corner, so
// a text with two pairs gives the centre and that corner. A single unreadable pair drops the whole
// map, and the loop goes on with the next one.
void Conv::TraiterListeCartes(nbk::ListeC<nbk::ChaineN> const &cartes, Niveau *niveau)
{
    for (nbk::ChaineN const &stockee : cartes) {
        Carte carte;
        carte.drapeau3 = true;
        std::u16string texte = UniChaine(stockee).Texte();
        if (texte.empty() || texte.back() != u'.')
            texte += u'.';
        std::size_t finNom = std::u16string::npos;
        // The name ends at a bar or, without one, is a leading asterisk with its digits: "*12 "
        // gives the name "*12". The character after the name is removed with it, be it the bar or
        // the blank.
        std::size_t const barre = texte.find(u'|');
        if (barre != std::u16string::npos) {
            finNom = barre;
        } else if (!texte.empty() && texte[0] == u'*') {
            finNom = 1;
            while (finNom < texte.size() && texte[finNom] >= u'0' && texte[finNom] <= u'9')
                ++finNom;
        }
        if (finNom != std::u16string::npos) {
            UniChaine nom(texte.substr(0, finNom));
            nom.ConsolideBlancs();
            nom.NettoieBlancs();
            carte.nomLieu = nom;
            texte.erase(0, std::min(texte.size(), finNom + 1));
        }
        bool valide = true;
        XMLGenerateurDefinitions::Coordonnee point;
        std::size_t virgule = texte.find(u',');
        if (virgule != std::u16string::npos) {
            UniChaine partie(texte.substr(0, virgule));
            valide = LisCoordonneesLL(partie, point, &carte.texteCentre);
            // These values are also copied when the pair was refused; the validity test further
            // down keeps such a map from being added.
            carte.longitude = point.longitude;
            carte.latitude = point.latitude;
            texte.erase(0, virgule + 1);
            virgule = texte.find(u',');
            if (valide && virgule != std::u16string::npos) {
                UniChaine tiers(texte.substr(0, virgule));
                valide = LisCoordonneesLL(tiers, point, nullptr);
                carte.ouest = point.longitude;
                carte.sud = point.latitude;
                texte.erase(0, virgule + 1);
            }
        }
        if (valide && !texte.empty()) {
            UniChaine second(texte);
            valide = LisCoordonneesLL(second, point, nullptr);
            carte.est = point.longitude;
            carte.nord = point.latitude;
        }
        if (!valide)
            continue;
        // When words are stacked, the title comes from the first one in the container, with its
        // affixes around the canonical form; otherwise it comes from the current word, if there is
        // one.
        if (!pileMots.empty()) {
            InterfaceRovavo_MotResultat const *externe = pileMots.front();
            carte.nomTitre = externe->Prefixe() + externe->FormeCanoniqueSansAffixes() + externe->Suffixe();
        } else if (MotResultatImpl const *mot = _MotResultat()) {
            carte.nomTitre = mot->FormeCanonique();
        }
        carte.drapeau3 = pileMots.size() < 2;
        AjoutCoordonnees(carte, niveau);
    }
}

// The level and the generator's list each store a copy, and the first map of the article also
// becomes the current one. The fragment is set before copying so that all of them carry it; a
// later change to one copy does not reach the others.
void Conv::AjoutCoordonnees(Carte &carte, Niveau *niveau)
{
    Gen &gen = *generateur;
    carte.fragment = gen.PreteFragmentVedette();
    niveau->coordonnees.push_back(carte);
    ++gen.nbCartes;
    if (!gen.aPremiereCarte) {
        gen.carteCourante = carte;
        gen.aPremiereCarte = true;
    }
    gen.lstCoordonnees.push_back(carte);
}

void Conv::TraiterListeEnclyPatrimoines(nbk::ListeC<std::shared_ptr<StructureDefListePatrimoineML>> const &sites,
                                        Niveau *niveau)
{
    // Leaving here avoids a sub-level that would hold only its label.
    if (sites.EstVide())
        return;
    Niveau &liste = niveau->AjouteSousNiveau();
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    liste.texte = Localise("Patrimoine",
                           "Étiquette utilisée dans les définitions pour la liste des patrimoines sous un toponyme.",
                           langue) +
                  UniChaine(u" : ");
    liste.estLigneTextuelle = true;
    for (auto const &site : sites) {
        if (!site || site->TexteCarte.EstVide())
            continue;
        UniChaine const texteSite(site->TexteCarte);
        UniChaine fragment;
        UniChaine idMot;
        UniChaine idFlexion;
        // If the site's word cannot be created, the three identifiers stay empty and the site is
        // still listed.
        if (MotPossede mot{CreeMotResultat(site->NoMot)}) {
            fragment = mot->DonneFragmentEncoday(false);
            idMot = mot->DonneClePrimaire(kClePrimaireMot);
            idFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
        }
        // TraiterListeCartes may refuse each map of a site. Comparing the size before and after
        // shows whether the last map in the level belongs to this site or to an earlier one.
        std::size_t const avant = liste.coordonnees.size();
        TraiterListeCartes(site->Cartes, &liste);
        UniChaine idCarte;
        if (!site->Cartes.EstVide() && liste.coordonnees.size() > avant) {
            Carte &carte = liste.coordonnees.back();
            carte.nomTitre = texteSite;
            carte.drapeau3 = pileMots.size() < 2;
            carte.fragment = fragment;
            generateur->PrepareEtiquetteCartePourTitre(carte);
            // The identifier is generated last, from the map with its final title, label and
            // fragment.
            idCarte = Gen::GenereIDCoordonneeCarte(carte);
        }
        UniChaine const eFragment = Echappe(fragment);
        UniChaine const eIdMot = Echappe(idMot);
        UniChaine const eIdFlexion = Echappe(idFlexion);
        UniChaine const eSurligner = Echappe(texteSite);
        UniChaine const eCarte = Echappe(idCarte);
        liste.texte += UniChaine().Format(u"<patrimoine_carte avec_carte=\"%d\" fragment=\"%s\" idMot=\"%s\" "
                                          u"idMotFlexion=\"%s\" surligner=\"%s\" coordonnee=\"%s\">",
                                          static_cast<int>(site->Cartes.Taille()), &eFragment, &eIdMot, &eIdFlexion,
                                          &eSurligner, &eCarte);
        liste.texte += Echappe(texteSite);
        liste.texte += UniChaine(u"</patrimoine_carte>");
    }
}

void Conv::TraiterListeLiensPatrimoines(nbk::ListeC<std::shared_ptr<StructureDefLienUnescoML>> const &liens,
                                        Niveau *niveau)
{
    // A link whose target is not a web address is dropped: it would run or
    // open something else from the article.
    std::vector<std::shared_ptr<StructureDefLienUnescoML>> gardes;
    for (auto const &lien : liens)
        if (lien && EstAdresseWeb(UniChaine(lien->Adresse)))
            gardes.push_back(lien);
    if (gardes.empty())
        return;
    UniChaine texte;
    // The grouping element is written only from two links upwards, counted after the filtering:
    // three stored links of which one is kept give a plain link.
    bool const plusieurs = gardes.size() > 1;
    if (plusieurs)
        texte += UniChaine(u"<patrimoines_liens>");
    for (auto const &lien : gardes) {
        UniChaine const titre = Echappe(UniChaine(lien->Titre));
        UniChaine const adresse = Echappe(UniChaine(lien->Adresse));
        texte += UniChaine().Format(u"<patrimoine_lien title=\"%s\" href=\"%s\">", &titre, &adresse);
        texte += titre;
        texte += UniChaine(u"</patrimoine_lien>");
    }
    if (plusieurs)
        texte += UniChaine(u"</patrimoines_liens>");
    // GenereXMLSousNiveauLoc writes complementXML as it stands, so titles and addresses have to be
    // escaped before they are added here.
    niveau->complementXML += texte;
    // The links of a reserved level stay with that level and are kept out of the generator's
    // overall text and count.
    if (!(niveau->infoCensure & Gen::kReserve)) {
        generateur->liensPatrimoines += texte;
        generateur->nbLiensPatrimoines += static_cast<int32_t>(gardes.size());
    }
}

bool Conv::AfficheWikipediaLocutionAugmenteeUnilingue(Locution const &locution)
{
    // The conditional yields a temporary string whose life the reference extends, so a locution
    // without a level is handled as an empty title.
    UniChaine const &texte = locution.niveau ? locution.niveau->titre : UniChaine();
    if (texte.EstVide() || texte.Contient(u'/', nullptr, 0))
        return false;
    int separateurs = 0;
    for (char16_t const c : texte.Texte())
        if (UniCaractere::EstSeparateurDeMots(c))
            ++separateurs;
    // A title with two word separators still qualifies and one with three does not. An empty
    // title, or one with a slash, was refused above.
    return separateurs < 3;
}

// Only ever switches links off: a locution whose title qualifies keeps the flags its generators
// already had. The headword's own locutions and those of the sections follow the same rule.
void Conv::ConstruitLienWikipediaLocutionsAugmentees()
{
    auto traite = [this](Locution const &locution) {
        if (AfficheWikipediaLocutionAugmenteeUnilingue(locution))
            return;
        for (auto const &gen : locution.generateurs) {
            gen->aFormeWikipedia = false;
            gen->afficheLienEncyclopedie = false;
        }
    };
    for (auto const &locution : generateur->locutions)
        traite(*locution);
    for (auto const &[type, section] : generateur->sections)
        for (auto const &locution : section.elements)
            traite(*locution);
}

// Walks the level and all its descendants, adding to the same record. The flags are only raised
// and the counter only grows, so the result covers the tree alone only if the caller starts from a
// fresh record.
void Conv::AfficheWikipediaExploreSousNiveau(Niveau const &niveau, typAfficheWikipedia &info)
{
    info.niveauMarque = info.niveauMarque || niveau.aExplorerEncyclopedie;
    for (Marque const &marque : niveau.marques) {
        if (marque.type == 1)
            info.aMarqueType1 = true;
        else if (marque.type == 2) {
            // Both flags can end up set for one tree, when some type 2 marks are retained and
            // others are not.
            if (MarqueRetenuePourWikipedia(marque.noMarque))
                info.aMarqueType2Retenue = true;
            else
                info.aMarqueType2Autre = true;
        }
        // Counted whatever the type of the mark, so one mark can raise a flag and the counter.
        if (MarqueCompteePourWikipedia(marque.noMarque))
            ++info.nbMarquesComptees;
    }
    for (auto const &enfant : niveau.sousNiveaux)
        AfficheWikipediaExploreSousNiveau(*enfant, info);
}
