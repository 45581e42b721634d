// The filters column of the advanced-search page: the dynamic filters with
// their values and counts, the search-option boxes and the column's links.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/search/PhonetiqueRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"

namespace {

// What XML 1.0 accepts in a document: a parser refuses the others even as
// references, so they are dropped rather than escaped.
bool EstCaractereXML(std::u16string_view texte, std::size_t &i)
{
    // On success i is left on the last unit of the character: it moves by one for a surrogate pair
    // and stays put otherwise. The caller's own increment then steps to the next character. On a
    // refusal i does not move, so exactly one unit is dropped.
    char16_t const c = texte[i];
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
        // The bound is tested before the next unit is read, as a text may end on a lead surrogate.
        // The units D83D DE00 are accepted together; D83D followed by a letter is refused alone,
        // and the letter is then judged by itself.
        if (i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
            ++i;
            return true;
        }
        return false;
    }
    // A trail surrogate that gets here was not consumed with a lead before it, so it is unpaired.
    return !(c >= 0xDC00 && c <= 0xDFFF);
}

constexpr char kContextePlusMoins[] =
    "Pour afficher plus ou moins de choix dans les filtres de la recherche avancée et multimots";
constexpr char kContexteLiens[] = "Lien disponible dans le menu des filtres de la recherche avancée";

ChaineLocalisable const kPlus("plus...", kContextePlusMoins, "Ling");
ChaineLocalisable const kMoins("moins...", kContextePlusMoins, "Ling");
ChaineLocalisable const kToutes("toutes", "Choix 'tous' dans les filtres de la recherche avancée, au féminin.",
                                "Ling");
ChaineLocalisable const kTous("tous", "Choix 'tous' dans les filtres de la recherche avancée, au masculin.", "Ling");
ChaineLocalisable const kAfficherNomsPropres("Afficher les noms propres", kContexteLiens, "Ling");
ChaineLocalisable const kMasquerNomsPropres("Masquer les noms propres", kContexteLiens, "Ling");
ChaineLocalisable const kAfficherApercu("Afficher l’aperçu", kContexteLiens, "Ling");
ChaineLocalisable const kMasquerApercu("Masquer l’aperçu", kContexteLiens, "Ling");

// One attribute: name="escaped value", with the blank before it.
void Attribut(UniChaine &xml, char16_t const *nom, UniChaine const &valeur)
{
    // Only the value is escaped. The name is written as it stands and has to be a valid XML name
    // already.
    xml += u" ";
    xml += nom;
    xml += u"=\"";
    xml += EchappeAttributRA(valeur);
    xml += u"\"";
}

void Attribut(UniChaine &xml, char16_t const *nom, nbk::ChaineN const &valeur)
{
    Attribut(xml, nom, T(valeur));
}

// The box of one search option.
void Case(UniChaine &xml, UniChaine const &valeur, UniChaine const &etiquette, bool cochee)
{
    xml += u"<forme";
    Attribut(xml, u"valeur", valeur);
    Attribut(xml, u"etiquette", etiquette);
    // The attribute is present only on a ticked box; an unticked one omits it rather than carrying
    // a false value.
    xml += cochee ? u" selectionnee=\"vrai\" />" : u" />";
}

} // namespace

UniChaine EchappeAttributRA(UniChaine const &texte)
{
    // Markup is escaped first and the characters XML refuses are removed from the result, so the
    // filter also covers whatever the escaping returns.
    UniChaine const echappay = XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, true, true, true);
    std::u16string_view const source(echappay.Texte());
    // The first pass only looks for a refused character, so that a text without one is returned
    // with no second copy built.
    std::size_t i = 0;
    for (; i < source.size(); ++i) {
        // The test runs on a copy of the index, which keeps i on the start of the character when
        // the loop breaks; assigning j back skips the second half of a pair.
        std::size_t j = i;
        if (!EstCaractereXML(source, j))
            break;
        i = j;
    }
    if (i == source.size())
        return echappay;
    // Everything before the first refused unit is known to be good and is copied at once. For a,
    // U+0001, b the first pass stops at 1, "a" is copied, the control character is dropped and "b"
    // is appended, giving "ab".
    std::u16string sortie(source.substr(0, i));
    for (; i < source.size(); ++i) {
        // EstCaractereXML may advance i, so the start is kept: the length i - debut + 1 is 1 for a
        // single unit and 2 for a pair.
        std::size_t const debut = i;
        if (EstCaractereXML(source, i))
            sortie.append(source.substr(debut, i - debut + 1));
    }
    return UniChaine(std::u16string_view(sortie));
}

UniChaine EchappeAttributRA(nbk::ChaineN const &texte)
{
    return EchappeAttributRA(T(texte));
}

bool ResultatsRechercheAvanceePriveeGenerique::CaseDoitEtreAffichay(UniChaine const &cle) const
{
    if (cle == rdico::MalgrayAccent)
        // English words have no accents to match.
        return langue != static_cast<eLangue>(2) && AFiltre(1);
    if (cle == rdico::SlmtFormeCanonique)
        // Both kinds of forms, or neither: the box changes what shows.
        return aFormesCanoniques == aFormesFlechies;
    return true;
}

// The value is the option's own, and the answer is the state of its box: with SlmtFormeCanonique
// on, the "flexions" box is unticked. The labels of DonneEtiquettePourPrefsOptionsRecherche are
// worded for this inversion, so both methods must change together.
bool ResultatsRechercheAvanceePriveeGenerique::CocheLaCasePourPrefsOptionsRecherche(UniChaine const &cle,
                                                                                    bool valeur) const
{
    // "flexions" is ticked when inflected forms are searched, "accents exacts"
    // when accents are not ignored: the opposites of their options.
    if (cle == rdico::SlmtFormeCanonique || cle == rdico::MalgrayAccent)
        return !valeur;
    return valeur;
}

ChaineLocalisable ResultatsRechercheAvanceePriveeGenerique::DonneEtiquettePourPrefsOptionsRecherche(
    UniChaine const &cle) const
{
    if (cle == rdico::SlmtFormeCanonique)
        return rdico::kEtiquetteCaseFlexions;
    if (cle == rdico::MalgrayAccent)
        return rdico::kEtiquetteCaseAccentsExacts;
    if (cle == rdico::AccepteNonAlpha)
        return rdico::kEtiquetteCaseAvecEspaces;
    if (cle == rdico::NbDeCaracteresAAjouterOptionnel)
        return rdico::kEtiquetteCaseAjouter;
    if (cle == rdico::NbDeCaracteresAEnleverOptionnel)
        return rdico::kEtiquetteCaseEnlever;
    // A key without a box gets an empty label instead of failing. DonneXMLFiltreDynamique asks
    // only for the labels of inflected forms, exact accents and non-alphabetic words.
    return ChaineLocalisable();
}

// Writes the column in two parts: the filters worth offering, sorted by rank, each with its
// values, then the option boxes grouped in one "formes" element. With no private data the result
// is an empty string; with data but nothing to offer it is still an empty "filtres" element.
UniChaine ResultatsRechercheAvancee::DonneXMLFiltreDynamique() const
{
    if (privee == nullptr)
        return UniChaine();
    ResultatsRechercheAvanceePriveeGenerique const &p = *privee;
    ContextePerso const &contexte = *contextePerso;
    DLocale const locale = contexte.DonneLocale();
    auto nombre = [&locale](int32_t n) { return UniChaine::DonneNombreFormatay(locale, static_cast<int>(n)); };

    UniChaine xml(u"<filtres>");

    // The filters by increasing rank read unsigned: the filters drawn from the
    // word criterion (rank -1) come last.
    std::vector<std::pair<unsigned int, FiltrePourUnCritere const *>> ordre;
    // Holds pointers into the filter map rather than copies, which is valid because nothing
    // changes the map during this const method.
    for (auto const &[n, f] : p.commun->filtres)
        ordre.emplace_back(n, &f);
    // Ranks 2, -1, 0 come out as 0, 2, -1, since -1 becomes 4294967295 as a uint32_t. The stable
    // sort keeps filters of equal rank in the order of the map.
    std::stable_sort(ordre.begin(), ordre.end(), [](auto const &a, auto const &b) {
        return static_cast<uint32_t>(a.second->rang) < static_cast<uint32_t>(b.second->rang);
    });

    UniChaine const plus = Localiser(contexte, kPlus);
    UniChaine const moins = Localiser(contexte, kMoins);
    // Named, not a structured binding: the lambdas below capture the
    // criterion, which clang refuses for a binding.
    for (auto const &critere : ordre) {
        unsigned int const c = critere.first;
        FiltrePourUnCritere const &f = *critere.second;
        // These criteria get no list of values. The non-alphabetic one comes back below as a box.
        if (c == 1 || c == kCritereRANonAlpha || c == kCritereRAFormesCanoniques || f.horsColonne)
            continue;
        uint64_t const nbValeurs = f.decomptes.Taille();
        int32_t const total = f.nbGroupes;
        bool liste = false;
        if (c == kCritereRAVariantesRimes) {
            liste = nbValeurs >= 2 && total >= 2;
        } else {
            // A value every counted line has narrows nothing; one value alone is
            // listed only once picked, so that it can be dropped.
            bool const restreint = std::any_of(f.decomptes.begin(), f.decomptes.end(),
                                               [total](auto const &e) { return e.second != total; });
            // With a total of 10, counts of 6 and 4 are listed, while 10 and 10 are not, as no
            // choice would narrow the lines. A single value with a count of 6 is listed only when
            // the filter has a current value.
            liste = restreint && ((nbValeurs >= 2 && total >= 2) || (nbValeurs == 1 && !f.valeurCourante.EstVide()));
        }
        if (!liste)
            continue;

        xml += u"<filtre";
        Attribut(xml, u"type", UniChaine::DepuisNombre(c, 10, 0, false, false));
        Attribut(xml, u"etiquette", f.etiquette);
        Attribut(xml, u"texte_plus", plus);
        Attribut(xml, u"texte_moins", moins);
        xml += u">";
        // Every listed filter except the rhyme variants starts with a choice that removes the
        // restriction; it is the selected one when the filter has no current value.
        if (c != kCritereRAVariantesRimes) {
            xml += u"<filtre_critere ident=\"tous\"";
            Attribut(xml, u"etiquette", UniChaine(Localiser(contexte, f.estFeminin ? kToutes : kTous)));
            Attribut(xml, u"valeur", nombre(total));
            Attribut(xml, u"selection_courante", UniChaine(f.valeurCourante.EstVide() ? u"vrai" : u"faux"));
            xml += u" />";
        }

        bool const phonetique = c == kCritereRAVariantesRimes || c == kCritereRARimes;
        // Built once per filter and shared by all its entries. For language 0 it stays null, which
        // is harmless to entree because that lambda returns before reading it for a phonetic
        // filter.
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
        if (phonetique && p.langue != static_cast<eLangue>(0))
            convertisseur = resultats_ra::CreeConvertisseurRA(p.langue, contexte);
        // Writes one value of the current filter. It captures c, f and the converter by reference,
        // so it is valid only within this turn of the loop.
        auto entree = [&](nbk::ChaineN const &etiquette, int32_t n) {
            // The label is what gets shown and the identifier is what gets compared with the
            // current value; a label with no identifier is given an empty one.
            nbk::ChaineN const *trouvay = f.identsValeurs.DonneValeur(etiquette);
            nbk::ChaineN const ident = trouvay == nullptr ? nbk::ChaineN() : *trouvay;
            UniChaine const selection(f.valeurCourante == ident ? u"vrai" : u"faux");
            UniChaine const valeur = c == kCritereRAVariantesRimes ? UniChaine() : nombre(n);
            // Phonetic values carry their label as child content, in two notations, where the
            // others use an attribute; hence the separate opening and closing tags.
            if (phonetique) {
                if (p.langue == static_cast<eLangue>(0))
                    return;
                xml += u"<filtre_critere";
                Attribut(xml, u"ident", ident);
                Attribut(xml, u"valeur", valeur);
                Attribut(xml, u"selection_courante", selection);
                xml += u">";
                xml += resultats_ra::DonneXMLDeuxNotations(etiquette, convertisseur.get());
                xml += u"</filtre_critere>";
                return;
            }
            xml += u"<filtre_critere";
            Attribut(xml, u"ident", ident);
            if (c == kCritereRAHomographes) {
                // The word number shown as the word's form and category.
                nbk::ChaineN const *libelle =
                    p.valeursFiltresDefaut.DonneValeur(static_cast<unsigned int>(etiquette.DonneEntier()));
                Attribut(xml, u"etiquette", libelle == nullptr ? nbk::ChaineN() : *libelle);
            } else {
                Attribut(xml, u"etiquette", etiquette);
            }
            Attribut(xml, u"valeur", valeur);
            Attribut(xml, u"selection_courante", selection);
            xml += u" />";
        };

        // With sort keys, the keys decide which labels are visited and in what order, and the
        // counts are looked up. Without them, the counts are walked in their own order.
        if (!f.clesTri.EstVide()) {
            nbk::ListeT<nbk::Paire<nbk::ChaineN, unsigned int>> paires;
            for (auto const &[etiquette, cle] : f.clesTri)
                paires.Ajoute(nbk::Paire<nbk::ChaineN, unsigned int>(etiquette, cle));
            ResultatsRechercheAvanceePriveeGenerique::TrierFiltresSelonCritere(paires, c);
            bool aPrecedent = false;
            UniChaine precedent;
            for (auto const &paire : paires) {
                nbk::ChaineN const &etiquette = paire.first;
                int32_t const *trouvay = f.decomptes.DonneValeur(etiquette);
                // A label that has a sort key but no count gets 0 and is dropped by the test
                // further down.
                int32_t const n = trouvay == nullptr ? 0 : *trouvay;
                if (f.valeursExclues.Contient(etiquette))
                    continue;
                if (c == kCritereRARimes) {
                    // Rhymes of one richness read as one: the first stands for them.
                    UniChaine const ecrit = nombre(n);
                    // Compares with the preceding label only, so equal counts merge only when the
                    // sort puts them side by side: 12, 12, 7 gives two entries, 12, 7, 12 gives
                    // three. Excluded labels have already been skipped and never become the
                    // reference.
                    if (aPrecedent && ecrit == precedent)
                        continue;
                    aPrecedent = true;
                    precedent = ecrit;
                }
                // A value that every line has is dropped as useless for narrowing, except for
                // rhymes and translation types, which keep it.
                if (n == 0 || (n == total && c != kCritereRARimes && c != kCritereRATypeTraduction))
                    continue;
                entree(etiquette, n);
            }
        } else {
            for (auto const &[etiquette, n] : f.decomptes) {
                if (f.valeursExclues.Contient(etiquette))
                    continue;
                // Same rule as in the sorted branch, but here the exception is for the rhyme
                // variants.
                if (n == 0 || (n == total && c != kCritereRAVariantesRimes))
                    continue;
                entree(etiquette, n);
            }
        }
        xml += u"</filtre>";
    }

    // The search-option boxes.
    UniChaine cases;
    if (p.optionsRecherche != nullptr) {
        for (auto const &[cle, valeur] : *p.optionsRecherche) {
            // Search type 0 considers only the inflected-forms box; types 1 and 2 also consider
            // exact accents; any other type has neither. CaseDoitEtreAffichay then has the last
            // word.
            bool const consideree =
                (p.typeRecherche == 0 && cle == rdico::SlmtFormeCanonique) ||
                ((p.typeRecherche == 1 || p.typeRecherche == 2) &&
                 (cle == rdico::SlmtFormeCanonique || cle == rdico::MalgrayAccent));
            if (!consideree || !p.CaseDoitEtreAffichay(cle))
                continue;
            Case(cases, cle, Localiser(contexte, p.DonneEtiquettePourPrefsOptionsRecherche(cle)),
                 p.CocheLaCasePourPrefsOptionsRecherche(cle, valeur != 0));
        }
    }
    // This box is driven by a filter instead of a stored option, and appears only when the results
    // mix words with and without non-alphabetic characters; otherwise ticking it would separate
    // nothing.
    if (auto const *nonAlpha = p.commun->filtres.DonneValeur(kCritereRANonAlpha);
        nonAlpha != nullptr && p.aMotsSansNonAlpha && p.aMotsAvecNonAlpha)
        Case(cases, T(nonAlpha->etiquette),
             Localiser(contexte, p.DonneEtiquettePourPrefsOptionsRecherche(rdico::AccepteNonAlpha)),
             nonAlpha->valeurCourante == u"vrai");
    // A run the user stopped before any line showed offers no box to tick.
    if (!cases.EstVide() && (!p.interrompuParUtilisateur || !p.motsValides.EstVide())) {
        xml += u"<formes>";
        xml += cases;
        xml += u"</formes>\n";
    }
    xml += u"</filtres>\n";
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLBasculePhonetique() const
{
    // The same condition guards DonneXMLLienChangerPhonetique, so the notation switch and the link
    // are present or absent together.
    if (privee == nullptr || !(privee->AFiltre(9) || privee->AFiltre(7)))
        return UniChaine();
    return dicophono::UtiliseAlhabetAPI(contextePerso->DonnePrefs()) ? UniChaine(u"<bascule_api_apf est_api=\"1\" />")
                                                                     : UniChaine(u"<bascule_api_apf est_api=\"0\" />");
}

UniChaine ResultatsRechercheAvancee::DonneXMLLienChangerPhonetique() const
{
    if (privee == nullptr || !(privee->AFiltre(9) || privee->AFiltre(7)))
        return UniChaine();
    return UniChaine(u"<lien_changer_phon />");
}

UniChaine ResultatsRechercheAvancee::DonneXMLMasquerAnagrammesNP() const
{
    if (privee == nullptr || !privee->aNomsPropresMasquables)
        return UniChaine();
    ContextePerso const &contexte = *contextePerso;
    auto const *f = privee->commun->filtres.DonneValeur(kCritereRANomsPropres);
    // A missing filter counts as proper nouns being shown. With the filter at "faux" they are
    // hidden, so the current value offered is "vrai" with the text that shows them, and the other
    // pair is "faux" with the text that hides them.
    bool const masquays = f != nullptr && f->valeurCourante == u"faux";
    // The link gives the proper-noun filter its current value: the one that
    // following it sets.
    UniChaine const afficher = Localiser(contexte, kAfficherNomsPropres);
    UniChaine const masquer = Localiser(contexte, kMasquerNomsPropres);
    UniChaine xml(u"<masquer_anagrammes_np");
    Attribut(xml, u"valeur_courant", UniChaine(masquays ? u"vrai" : u"faux"));
    Attribut(xml, u"texte_courant", masquays ? afficher : masquer);
    Attribut(xml, u"autre_valeur", UniChaine(masquays ? u"faux" : u"vrai"));
    Attribut(xml, u"autre_texte", masquays ? masquer : afficher);
    xml += u" />";
    return xml;
}

UniChaine ResultatsRechercheAvancee::DonneXMLMasquerApercu() const
{
    // Without any result there is nothing to preview and no link. Both texts are sent, with no
    // mention of the current state, unlike the proper-noun link.
    if (privee == nullptr || privee->nbTotalResultat == 0)
        return UniChaine();
    ContextePerso const &contexte = *contextePerso;
    UniChaine xml(u"<masquer_apercu");
    Attribut(xml, u"texte_afficher", UniChaine(Localiser(contexte, kAfficherApercu)));
    Attribut(xml, u"texte_masquer", UniChaine(Localiser(contexte, kMasquerApercu)));
    xml += u" />";
    return xml;
}
