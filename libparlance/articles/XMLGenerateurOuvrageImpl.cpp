/*
 * Builds XML fragments shared by work pages: the opening of a usage mark, the language choice,
 * summary text stripped of markup, and links to outside search services. The links take the
 * longest path. A service identifier is looked up in an engines file to get its address, then
 * wrapped in a link element with the encoded word and a label. Engines the user added bring their
 * own address pattern instead and skip the file. Apart from the sub-platform text, which is filled
 * once under a lock, the helpers share only constant tables, whose order matters because other
 * code indexes them by number.
 */
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "libparlance/constants/EchappementTexteExterne.h"
#include "libparlance/types/EchappementChaineBrute.h"
#include "libparlance/constants/VocabulaireOuvrage.h"

XMLGenerateurOuvrage::VarianteContenu const XMLGenerateurOuvrageImpl::kVarianteDevinerMot("devinermot",
                                                                                         UniChaine::kCodageUTF8, -1);
XMLGenerateurOuvrage::VarianteContenu const XMLGenerateurOuvrageImpl::kVarianteDevinerMotPatrimoine(
    "devinermotpatrimoine", UniChaine::kCodageUTF8, -1);
XMLGenerateurOuvrage::VarianteContenu const XMLGenerateurOuvrageImpl::kVarianteDiaporama("diaporama",
                                                                                        UniChaine::kCodageUTF8, -1);
XMLGenerateurOuvrage::VarianteContenu const XMLGenerateurOuvrageImpl::kVariantePhylactere("phylactere",
                                                                                         UniChaine::kCodageUTF8, -1);
XMLGenerateurOuvrage::VarianteContenu const XMLGenerateurOuvrageImpl::kVariantePhylactereGuide(
    "phylactereguide", UniChaine::kCodageUTF8, -1);

UniChaine const XMLGenerateurOuvrageImpl::kAncrePremierSurlignement("<premiersurlignement/>", UniChaine::kCodageUTF8,
                                                                    -1);
// The opening and closing texts are written separately, so code that emits the first must also
// emit the second; the closing one also brings the line break.
UniChaine const XMLGenerateurOuvrageImpl::kDebutListeMarque("<liste type=\"marque\">", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurOuvrageImpl::kFinListeMarque("</liste>\n", UniChaine::kCodageUTF8, -1);

namespace {

UniChaine gSousPlateforme;
std::mutex gMutexSousPlateforme;
// Set only after gSousPlateforme has been written. Once it reads true, the text no longer changes
// and can be read without the mutex.
std::atomic<bool> gSousPlateformeConnue{false};

UniChaine const kEtiquetteAcademieMedecine(u"Académie de médecine", -1, TagStatique{});
UniChaine const kEtiquetteAcademiePharmacie(u"Académie de pharmacie", -1, TagStatique{});
UniChaine const kEtiquetteGoogleNgrams(u"Google Ngrams", -1, TagStatique{});
UniChaine const kEtiquetteGoogleTrends(u"Google Trends", -1, TagStatique{});

// The position is part of the contract: preferences.services uses the same index, and positions 0
// and 2 to 5 are tested by number further down. An identifier must hold no blank, because it is
// compared with one blank-separated piece of an engines file line.
UniChaine const kServices[XMLGenerateurOuvrageImpl::kNbServices] = {
    UniChaine(u"GDT", -1, TagStatique{}),          UniChaine(u"Termium", -1, TagStatique{}),
    UniChaine(u"AcademieMedecine", -1, TagStatique{}), UniChaine(u"AcademiePharmacie", -1, TagStatique{}),
    UniChaine(u"GoogleNgrams", -1, TagStatique{}), UniChaine(u"GoogleTrends", -1, TagStatique{}),
    UniChaine(u"UNTerm", -1, TagStatique{}),
};
// Indexed by the user's numeric preference, so reordering would change the engine already chosen.
// Entry 0 is also the fallback for a number out of range.
UniChaine const kMoteursGeneraux[] = {
    UniChaine(u"Google", -1, TagStatique{}),     UniChaine(u"Yahoo!", -1, TagStatique{}),
    UniChaine(u"Bing", -1, TagStatique{}),       UniChaine(u"DuckDuckGo", -1, TagStatique{}),
    UniChaine(u"Ecosia", -1, TagStatique{}),
};

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A line cut at blanks, empty pieces dropped.
std::vector<std::u16string> Morceaux(std::u16string const &ligne)
{
    std::vector<std::u16string> morceaux;
    std::u16string courant;
    for (char16_t c : ligne) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f') {
            if (!courant.empty())
                morceaux.push_back(std::move(courant));
            // After the move the string's content is unspecified, so it must be cleared before the
            // next piece is gathered. With two blanks in a row it is already empty and nothing is
            // pushed.
            courant.clear();
        } else {
            courant.push_back(c);
        }
    }
    if (!courant.empty())
        morceaux.push_back(std::move(courant));
    return morceaux;
}

// Only the text is folded, and only for A to Z, so the prefix must be given in lower case.
bool CommenceParSansCasse(std::u16string_view texte, std::u16string_view prefixe)
{
    if (texte.size() < prefixe.size())
        return false;
    for (std::size_t i = 0; i < prefixe.size(); ++i) {
        char16_t c = texte[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefixe[i])
            return false;
    }
    return true;
}

} // namespace

// Accepts http and https in either case, provided something other than a slash follows the scheme.
bool XMLGenerateurOuvrageImpl::EstAdresseWeb(std::u16string_view url)
{
    std::size_t debut = 0;
    if (CommenceParSansCasse(url, u"https://"))
        debut = 8;
    else if (CommenceParSansCasse(url, u"http://"))
        debut = 7;
    else
        return false;
    return debut < url.size() && url[debut] != u'/';
}

// The returned reference stays valid for the life of the program, and the fast path takes no lock.
UniChaine const &XMLGenerateurOuvrageImpl::DonneSousPlateforme()
{
    if (!gSousPlateformeConnue.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> const verrou(gMutexSousPlateforme);
        // Tested again under the lock, since another thread may have filled the text between the
        // first test and the lock. The mutex already orders this read, so relaxed is enough.
        if (!gSousPlateformeConnue.load(std::memory_order_relaxed)) {
            // The engine knows no operating-system version text.
            gSousPlateforme = UniChaine();
            gSousPlateformeConnue.store(true, std::memory_order_release);
        }
    }
    return gSousPlateforme;
}

UniChaine XMLGenerateurOuvrageImpl::EchappeChaineBrute(UniChaine const &texte, bool echappeChevrons,
                                                       bool echappeChevrons2, bool echappeGuillemets)
{
    return EchappeChaineBruteXML(texte, echappeChevrons, echappeChevrons2, echappeGuillemets);
}

UniChaine XMLGenerateurOuvrageImpl::EchappeTexteExterne(UniChaine const &texte)
{
    return EchappeTexteExterneXML(texte);
}

// The mark's type selects the template. The arguments must follow the template's order and kinds:
// texts go by address, the mark number by value. An unlisted type gets the fixed textual mark,
// with nothing filled in.
UniChaine XMLGenerateurOuvrageImpl::DonneXMLDebutMarque(InfoMarque const &marque)
{
    using namespace vocabulaireouvrage;
    UniChaine const explication = marque.explication.Remplace(UniChaine(u"\""), UniChaine(u"&quot;"));
    UniChaine xml;
    switch (marque.type) {
    case InfoMarque::kDomaine:
        return xml.Format(kMarqueDomaine, &explication, &marque.article, &marque.idMot, &marque.idMotFlexion);
    case InfoMarque::kUsage:
        return xml.Format(kMarqueUsage, &marque.langue, marque.noMarque, &explication, &marque.article);
    case InfoMarque::kTresFamilier:
        return xml.Format(kMarqueTresFam, &marque.langue, marque.noMarque, &explication, &marque.article);
    case InfoMarque::kEtiquette:
        return xml.Format(kMarqueEtiquette, &marque.langue);
    default:
        return kMarqueTextuel;
    }
}

// Works on a copy in two passes: simple tags go but their content stays, then the wiki definitions
// and heritage links go together with their content.
UniChaine XMLGenerateurOuvrageImpl::NettoieChainePourResume(UniChaine const &texte)
{
    UniChaine resultat(texte);
    for (char16_t const *balise : {u"<i>", u"</i>", u"<b>", u"</b>", u"<etiquette type=\"attention\">",
                                   u"<etiquette type=\"titre_remarque\">", u"</etiquette>"})
        resultat.Remplace(UniChaine(balise), UniChaine());
    resultat.Remplace(UniChaine(u"<nnbsp/>"), UniChaine(u"\u2009"));
    struct Plage {
        char16_t const *debut;
        char16_t const *fin;
    };
    // The second opening has no closing bracket, so it also matches a tag that carries attributes.
    for (Plage const plage : {Plage{u"<def_wiki>", u"</def_wiki>"}, Plage{u"<patrimoine_lien", u"</patrimoine_lien>"}}) {
        std::u16string_view const debut(plage.debut);
        std::u16string_view const fin(plage.fin);
        for (;;) {
            // Searched again from the start on each turn, because the removal shifts positions.
            // Each turn shortens the text, which ends the loop.
            std::u16string const &t = resultat.Texte();
            std::size_t const d = t.find(debut);
            if (d == std::u16string::npos)
                break;
            std::size_t const f = t.find(fin, d + debut.size());
            // An opening without its closing stays as it is, along with everything after it.
            if (f == std::u16string::npos)
                break;
            // The length covers both tags. In "a <def_wiki>x</def_wiki> b", d is 2, f is 13 and
            // the closing has 11 characters, so 13 + 11 - 2 = 22 are removed.
            resultat.EnleveIntervalle(static_cast<unsigned int>(d), static_cast<unsigned int>(f + fin.size() - d));
            resultat.ConsolideBlancs();
        }
    }
    return resultat;
}

bool XMLGenerateurOuvrageImpl::EstMacOS11OuPlus(UniChaine const &plateforme, UniChaine const &sousPlateforme)
{
    if (!plateforme.Egal(kPlateformeMac))
        return false;
    std::u16string const &t = sousPlateforme.Texte();
    std::size_t const fin = t.find(u'_');
    // Without an underscore fin is npos, and the whole text is taken.
    std::u16string_view const tete = std::u16string_view(t).substr(0, fin);
    long valeur = 0;
    std::size_t i = 0;
    // The bound stops the reading once the value passes 1000000, so a long run of digits cannot
    // overflow: the largest value reached is 10000009.
    for (; i < tete.size() && EstChiffre(tete[i]) && valeur <= 1000000; ++i)
        valeur = valeur * 10 + (tete[i] - u'0');
    // "11_2" gives 11 and true, "10_15" gives 10 and false. A text that is empty or starts with no
    // digit leaves i at 0 and gives false.
    return i > 0 && valeur > 10;
}

UniChaine XMLGenerateurOuvrageImpl::GenereLanguesActives(std::vector<LangueActive> const &langues)
{
    using namespace vocabulaireouvrage;
    // With fewer than two languages there is nothing to choose, so not even the enclosing element
    // is written.
    if (langues.size() < 2)
        return UniChaine();
    UniChaine xml(kDebutChoixLangue);
    UniChaine element;
    for (LangueActive const &langue : langues)
        xml.AjouteFin(element.Format(kLangueChoix, langue.estCourante ? 1 : 0, &langue.nom, langue.code));
    xml.AjouteFin(kFinChoixLangue);
    return xml;
}

UniChaine const &XMLGenerateurOuvrageImpl::DonneIdentifiantService(int index)
{
    // Static so that the reference returned for an index out of range outlives the call.
    static UniChaine const vide;
    return index >= 0 && index < kNbServices ? kServices[index] : vide;
}

UniChaine XMLGenerateurOuvrageImpl::DonneMoteurDeRechercheExterne(int32_t preference)
{
    if (preference < 0 || preference >= static_cast<int32_t>(std::size(kMoteursGeneraux)))
        return kMoteursGeneraux[0];
    return kMoteursGeneraux[preference];
}

// Four services have a readable label that differs from their identifier. Any other identifier
// serves as its own label, escaped.
UniChaine XMLGenerateurOuvrageImpl::DonneEtiquetteMoteurPourMoteurDeRecherche(UniChaine const &identifiant)
{
    if (identifiant.Egal(kServices[2]))
        return kEtiquetteAcademieMedecine;
    if (identifiant.Egal(kServices[3]))
        return kEtiquetteAcademiePharmacie;
    if (identifiant.Egal(kServices[4]))
        return kEtiquetteGoogleNgrams;
    if (identifiant.Egal(kServices[5]))
        return kEtiquetteGoogleTrends;
    // The identifier may be a name the user gave a search complement.
    return EchappeTexteExterne(identifiant);
}

// Returns the address from the first line whose first piece equals the identifier. The result is
// empty when the file cannot be opened or no line matches; callers take that as no such engine.
UniChaine XMLGenerateurOuvrageImpl::DonneURLPourMoteurDeRecherche(UniChaine const &cheminFichier,
                                                                  UniChaine const &identifiant, bool anglais)
{
    std::ifstream fichier(cheminFichier.PreteUTF8(), std::ios::binary);
    if (!fichier)
        return UniChaine();
    std::string ligne;
    bool premiere = true;
    while (std::getline(fichier, ligne)) {
        // The first line is skipped whatever it holds, so an engine listed there is never found.
        if (premiere) {
            premiere = false;
            continue;
        }
        std::vector<std::u16string> const morceaux =
            Morceaux(UniChaine::DecodeTaille(ligne.data(), ligne.size(), UniChaine::kCodageUTF8));
        // A line needs at least an identifier and one address; blank or shorter lines are passed
        // over. The comparison is exact, including case.
        if (morceaux.size() < 2 || morceaux[0] != identifiant.Texte())
            continue;
        // The third piece is the English address. When a line has only two, the second serves for
        // English too.
        return UniChaine(std::u16string_view(anglais && morceaux.size() > 2 ? morceaux[2] : morceaux[1]));
    }
    return UniChaine();
}

// Joins its pieces as given, so url, graphie and etiquette must arrive already escaped. The
// identifier is not written; it only decides whether the GDT tracking text follows the word.
UniChaine XMLGenerateurOuvrageImpl::GenereXMLLienExterneBalise(UniChaine const &url, UniChaine const &graphie,
                                                               UniChaine const &identifiant,
                                                               UniChaine const &etiquette)
{
    using namespace vocabulaireouvrage;
    UniChaine xml(kDebutLienRechercheExterne);
    xml.AjouteFin(kDebutLienRechercheExterneUrl);
    xml.AjouteFin(url);
    xml.AjouteFin(kFinLienRechercheExterneUrl);
    xml.AjouteFin(kDebutLienRechercheExterneGraphie);
    xml.AjouteFin(graphie);
    if (identifiant.Egal(kServices[0]))
        xml.AjouteFin(kSuiviGDT);
    xml.AjouteFin(kFinLienRechercheExterneGraphie);
    xml.AjouteFin(kDebutLienRechercheExterneMoteur);
    xml.AjouteFin(etiquette);
    xml.AjouteFin(kFinLienRechercheExterneMoteur);
    xml.AjouteFin(kFinLienRechercheExterne);
    return xml;
}

// Elements come out in a fixed order: enabled services in table order, the general engine if web
// search is allowed, then the user's complements in their own order.
UniChaine XMLGenerateurOuvrageImpl::GenereXMLLienExterne(UniChaine const &graphie, bool anglais,
                                                         PreferencesLiensExternes const &preferences,
                                                         UniChaine const &cheminFichierMoteurs)
{
    // Percent-encoded, the word holds nothing that markup could use.
    UniChaine const g = EchappeChaineBrute(graphie.DonneChaineEchappayPourcent(UniChaine(), UniChaine()), false,
                                           true, false);
    UniChaine xml;
    auto ajouteMoteur = [&](UniChaine const &identifiant) {
        UniChaine const url = DonneURLPourMoteurDeRecherche(cheminFichierMoteurs, identifiant, anglais);
        // An engine missing from the file is left out rather than given a link with no address.
        if (url.EstVide())
            return;
        // The engines file is installation data, but an element must stay an element.
        xml.AjouteFin(GenereXMLLienExterneBalise(EchappeTexteExterne(url), g, identifiant,
                                                 DonneEtiquetteMoteurPourMoteurDeRecherche(identifiant)));
    };
    for (int i = 0; i < kNbServices; ++i)
        if (preferences.services[i])
            ajouteMoteur(kServices[i]);
    if (preferences.rechercheWebPermise)
        ajouteMoteur(DonneMoteurDeRechercheExterne(preferences.moteurRechercheExterne));

    for (UniChaine const &complement : preferences.complementsUtilisateur) {
        std::u16string const &t = complement.Texte();
        std::size_t const barre = t.find(u'|');
        // A complement is a name and an address pattern separated by exactly one bar; with none or
        // several, it is skipped.
        if (barre == std::u16string::npos || t.find(u'|', barre + 1) != std::u16string::npos)
            continue;
        std::u16string modele = t.substr(barre + 1);
        std::size_t trouve = std::u16string::npos;
        for (std::size_t p = modele.find(u"%s"); p != std::u16string::npos; p = modele.find(u"%s", p + 1)) {
            // A "%s" preceded by another percent sign does not count as the word's place. In
            // "a%%s=%s" the hit at 2 is passed over and the one at 5 is kept.
            if (p == 0 || modele[p - 1] != u'%') {
                trouve = p;
                break;
            }
        }
        if (trouve == std::u16string::npos)
            continue;
        // Only the first accepted "%s" becomes "{1}"; later ones stay in the address as written.
        modele.replace(trouve, 2, u"{1}");
        if (!EstAdresseWeb(modele))
            continue;
        UniChaine const nom{std::u16string_view(t).substr(0, barre)};
        xml.AjouteFin(GenereXMLLienExterneBalise(EchappeTexteExterne(UniChaine(std::u16string_view(modele))), g, nom,
                                                 DonneEtiquetteMoteurPourMoteurDeRecherche(nom)));
    }
    return xml;
}

// The context is kept as a pointer and not owned, so it must outlive the generator.
XMLGenerateurOuvrageImpl::XMLGenerateurOuvrageImpl(ContextePerso &contexte, UniChaine chaineRecherchee)
    : contexte(&contexte), chaineRecherchee(std::move(chaineRecherchee))
{
}

XMLGenerateurOuvrageImpl::~XMLGenerateurOuvrageImpl() = default;
