// The lexical-field article: the senses of the word's field, each with its
// category groups of related words and a score per word, which our sheet draws
// as a word cloud with a sense filter and a group filter. Labels and keys come
// from the combinations data and the lexicon, so each is escaped for its
// attribute.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/constants/VocabulaireOuvrages.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

// A label of the data for an attribute: its markup removed, then escaped whole.
UniChaine EtiquetteAttribut(UniChaineFormatee const &libelle)
{
    UniChaine texte = libelle.DonneChaineNonFormatee();
    // The markup goes before the escaping: once "<b>" has become "&lt;b&gt;", there is no tag left
    // for the cleaning to recognise, and it would show up as text in the label.
    texte.NettoieHTML();
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

// Takes its text by value because the cleaning works in place; the caller's label stays as it was.
UniChaine EtiquetteAttribut(UniChaine texte)
{
    texte.NettoieHTML();
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

// Prints digits and at most a leading minus sign, so the result goes into an attribute without
// escaping. The 64-bit parameter takes both the int members and the positions in a vector.
UniChaine Entier(int64_t n)
{
    return UniChaine(std::to_string(n), UniChaine::kCodageUTF8);
}

// A link value read as a small decimal number; none for anything else.
std::optional<int> NombreDuLien(ParametresLien const &parametres, char const *cle)
{
    std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, std::string(cle));
    if (!valeur)
        return std::nullopt;
    std::u16string const &t = valeur->Texte();
    // Nine digits at most, so the largest value is 999999999, which a 32-bit int holds; a tenth
    // digit could overflow the sum below. The limit is on length, not value: "0000000012" is
    // refused too.
    if (t.empty() || t.size() > 9)
        return std::nullopt;
    int n = 0;
    for (char16_t c : t) {
        // A sign, a space or a decimal point refuses the whole value, so a number that is returned
        // is never negative and callers may use -1 as a mark of their own.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // For "42", n goes from 0 to 0 * 10 + 4 = 4, then to 4 * 10 + 2 = 42.
        n = n * 10 + int(c - u'0');
    }
    return n;
}

} // namespace

// Nothing is checked here. A null resultats is accepted and later read as a field with no senses,
// and the sense and group numbers are compared with the real lists only when the XML is built, so
// they may be out of range.
XMLGenerateurChampLexicalImpl::XMLGenerateurChampLexicalImpl(ContextePerso const &contexte, ResultatsChLex *resultats,
                                                             bool pleinEcran, bool afficheFiltres, int sensInitial,
                                                             int groupeInitial)
    : XMLGenerateurOuvrageImpl(contexte), resultats(resultats), pleinEcran(pleinEcran), afficheFiltres(afficheFiltres),
      sensInitial(sensInitial), groupeInitial(groupeInitial)
{
}

XMLGenerateurChampLexicalImpl::~XMLGenerateurChampLexicalImpl() = default;

UniChaine XMLGenerateurChampLexicalImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"champ_lex");
}

// Builds the element of one word. With vide set, the four text attributes are a single space and
// the score is 0, whatever the other arguments hold; otherwise each text is escaped here, so
// callers pass it raw. Escaping it before the call would escape it twice.
UniChaine XMLGenerateurChampLexicalImpl::GenereXMLResultat(bool vide, UniChaine const &etiquette,
                                                           UniChaine const &fragment, UniChaine const &idMot,
                                                           UniChaine const &idMotFlexion, double score)
{
    UniChaine const espace(u" ");
    UniChaine const e = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(etiquette);
    UniChaine const f = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(fragment);
    UniChaine const m = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(idMot);
    UniChaine const mf = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(idMotFlexion);
    // The sheet sizes each word by its score: a score that is not a number
    // would print "nan" and give the word no size.
    double s = vide || std::isnan(score) ? 0.0 : score;
    // Keeps the score between 0 and 1: 1.7 becomes 1, -0.2 becomes 0, and 0.35 is unchanged.
    s = std::min(1.0, std::max(0.0, s));
    // Six decimals, whatever the general formatter's default.
    return UniChaine(u"<resultat etiquette=\"") + e + UniChaine(u"\" fragment=\"") + f + UniChaine(u"\" idMot=\"") +
           m + UniChaine(u"\" idMotFlexion=\"") + mf + UniChaine(u"\" score=\"") + UniChaine::DepuisNombre(s, 6) +
           UniChaine(u"\"/>");
}

// True only when there is a context, the headword is a censored one and the user's filter level is
// exactly 1. Without a context there are no preferences to read, so the answer is false.
bool XMLGenerateurChampLexicalImpl::EstFiltre() const
{
    ContextePerso const *contexte = DonneContextePerso();
    return contexte && EstVedetteCensuree() && int32_t(contexte->DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
}

// Localises a title in the language of the headword. Without a context the French source text
// itself is returned, so the header still has a title.
UniChaine XMLGenerateurChampLexicalImpl::Titre(char const *texte, char const *commentaire) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(texte, UniChaine::kCodageUTF8, -1);
    return static_cast<UniChaine>(Localiser(*contexte, PreteMotHomographe().DonneLangue(),
                                            ChaineLocalisable(texte, commentaire, "LingL")));
}

// Appends the block of one sense to xml and returns how many words were kept, which the caller
// uses to choose between the list and the title for an empty field. With tousLesGroupes every
// group is written; otherwise only groupeInitial is.
int32_t XMLGenerateurChampLexicalImpl::GenereXMLSens(UniChaine &xml, SensChLex const &sens, int32_t index,
                                                     bool tousLesGroupes) const
{
    UniChaine const etiquette = EtiquetteAttribut(sens.DonneLibelle());
    xml += UniChaine(u"<sensResultats value=\"") + Entier(index) + UniChaine(u"\" etiquette=\"") + etiquette +
           UniChaine(u"\">");
    std::vector<GroupeChLex *> const &groupes = sens.DonneGroupes();
    if (afficheFiltres) {
        UniChaine tout(u"Toutes les catégories");
        if (ContextePerso const *contexte = DonneContextePerso())
            tout = static_cast<UniChaine>(Localiser(*contexte, PreteMotHomographe().DonneLangue(),
                                                    ChaineLocalisable("Toutes les catégories", "", "Ling")));
        xml += UniChaine(u"<listeGroupe>");
        // Value 0 is reserved for "every category", so the real groups are numbered from 1 and
        // value j stands for groupes[j - 1]. A sense with three groups gives the values 0 to 3,
        // the same numbers that the groupeResultats blocks carry.
        xml += UniChaine(u"<groupe value=\"0\" selectionnay=\"") +
               UniChaine(groupeInitial == 0 ? u"vrai" : u"") + UniChaine(u"\" etiquette=\"") +
               XMLGenerateurOuvrageImpl::EchappeTexteExterne(tout) + UniChaine(u"\"/>");
        for (std::size_t j = 1; j <= groupes.size(); ++j) {
            GroupeChLex const *groupe = groupes[j - 1];
            // A null group still gets its entry, with an empty label: leaving it out would be
            // harmless to the numbers but would offer no entry for the block written under the
            // same value.
            UniChaine const titre = groupe ? EtiquetteAttribut(groupe->DonneTitre()) : UniChaine();
            xml += UniChaine(u"<groupe value=\"") + Entier(int64_t(j)) + UniChaine(u"\" selectionnay=\"") +
                   UniChaine(int64_t(j) == groupeInitial ? u"vrai" : u"") + UniChaine(u"\" etiquette=\"") + titre +
                   UniChaine(u"\"/>");
        }
        xml += UniChaine(u"</listeGroupe>");
    }

    int32_t compte = 0;
    // Writes the block of group j and returns the number of words kept in it. It captures by
    // reference, so it appends straight to the caller's xml.
    auto ecrisGroupe = [&](int64_t j) {
        xml += UniChaine(u"<groupeResultats valeur=\"") + Entier(j) + UniChaine(u"\">");
        // The group's words, or every word of the sense for 0 and for a group
        // the field does not have.
        std::vector<ChLex *> const *mots = &sens.DonneMots();
        // With three groups, j = 3 reads index 2, while j = 4 or j = -1 keeps the list of the
        // whole sense. The test j >= 1 has to come first: 0 would pass the size test and then read
        // index -1.
        if (j >= 1 && std::size_t(j) <= groupes.size() && groupes[std::size_t(j - 1)])
            mots = &groupes[std::size_t(j - 1)]->DonneMots();
        // A new set for each block: a word is written once per block, yet may appear both under 0
        // and under its own groups.
        std::set<UniChaine> vus;
        int32_t gardes = 0;
        for (ChLex const *mot : *mots) {
            if (!mot)
                continue;
            UniChaine const texte = mot->DonneTexte();
            // The insertion reports whether the text was new, so the first occurrence wins and
            // keeps its score and keys. Empty texts are dropped before they reach the set.
            if (texte.EstVide() || !vus.insert(texte).second)
                continue;
            InterfaceRovavo_MotResultat const *resultat = mot->DonneMotResultat();
            // A word with no result attached is still written, with its text and score but an
            // empty fragment and empty keys.
            UniChaine const fragment = resultat ? resultat->DonneFragmentEncoday(false) : UniChaine();
            UniChaine const cle = resultat ? resultat->DonneClePrimaire(kClePrimaireMot) : UniChaine();
            UniChaine const cleFlexion = resultat ? resultat->DonneClePrimaire(kClePrimaireFormeFlechie) : UniChaine();
            xml += GenereXMLResultat(false, texte, fragment, cle, cleFlexion, mot->DonneScore());
            ++gardes;
        }
        xml += UniChaine(u"</groupeResultats>");
        return gardes;
    };
    if (tousLesGroupes) {
        // Runs from 0 to groupes.size() inclusive, because block 0 holds the whole sense and the
        // groups follow from 1.
        for (std::size_t j = 0; j <= groupes.size(); ++j) {
            int32_t const gardes = ecrisGroupe(int64_t(j));
            // Only block 0 is counted. Its words come back in the groups, so adding up every block
            // would count them more than once.
            if (j == 0)
                compte = gardes;
        }
    } else {
        compte = ecrisGroupe(groupeInitial);
    }
    xml += UniChaine(u"</sensResultats>");
    return compte;
}

UniChaine XMLGenerateurChampLexicalImpl::DonneXMLPartiel(eTypeContenu type)
{
    // Tested before the buffer is cleared, so a request for another content type leaves the XML
    // already built untouched.
    if (type != tcChampLexical && type != tcChampLexicalFiltray)
        return UniChaine();
    PreteXML() = UniChaine();
    // An empty list that outlives the call, for the reference below when there are no results; the
    // loops then need no null test.
    static std::vector<SensChLex *> const aucun;
    std::vector<SensChLex *> const &sens = resultats ? resultats->DonneSens() : aucun;

    // The senses are written to a separate string first: the title depends on the number of words,
    // and the header comes before the list in the output.
    UniChaine blocs;
    int64_t compte = 0;
    if (type == tcChampLexical) {
        // Null senses are skipped but the others keep their position as their value, so the blocks
        // still match the listeSens entries written further down.
        for (std::size_t i = 0; i < sens.size(); ++i)
            if (sens[i])
                compte += GenereXMLSens(blocs, *sens[i], int32_t(i), true);
    } else if (sensInitial >= 0 && std::size_t(sensInitial) < sens.size() && sens[std::size_t(sensInitial)]) {
        // Reached only for a sense that exists. For -1 or a number past the end, blocs stays empty
        // and compte stays 0, which leads to the "Aucun champ lexical" title.
        compte = GenereXMLSens(blocs, *sens[std::size_t(sensInitial)], sensInitial, false);
    }

    GenereXMLDebutContenant(type);
    // The filter matters only when there is something to hide; a field with no words keeps its
    // ordinary "none" title, even for a censored headword.
    bool const censure = compte > 0 && EstFiltre();
    UniChaine titre;
    char const *const commentaire = " Titre de l'entête de l'ouvrage Champ lexical. {1} est le mot et sa catégorie.";
    if (compte == 0)
        titre = Titre("Aucun champ lexical pour {1}", commentaire);
    else if (censure)
        titre = Titre("Champ lexical\u00A0: accès contrôlé",
                      "Titre de l'entête de l'ouvrage Champ lexical pour les mots censurés");
    else
        titre = Titre("Champ lexical de {1}", commentaire);
    GenereXMLTitre(UniChaine(u"champlexical"), UniChaine(), titre, compte);
    UniChaine &xml = PreteXML();
    xml += UniChaine(pleinEcran ? u"<activerPleinEcran etat=\"0\"/>" : u"<activerPleinEcran etat=\"1\"/>");
    if (compte > 0) {
        if (censure) {
            GenereXMLMotCensuray();
        } else {
            xml += UniChaine(u"<canevas/>");
            xml += UniChaine(u"<listeResultats afficheFiltres=\"") + Entier(afficheFiltres ? 1 : 0) +
                   UniChaine(u"\" sensInitial=\"") + Entier(sensInitial) + UniChaine(u"\" groupeInitial=\"") +
                   Entier(groupeInitial) + UniChaine(u"\">");
            // The blocks are finished markup whose attributes were escaped one by one; they go in
            // as they are.
            xml += blocs;
            if (afficheFiltres) {
                xml += UniChaine(u"<listeSens>");
                for (std::size_t i = 0; i < sens.size(); ++i) {
                    // Null senses keep an entry with an empty label, so each value remains the
                    // index in the list of senses, which is what sensInitial is compared with.
                    UniChaine const etiquette =
                        sens[i] ? EtiquetteAttribut(sens[i]->DonneLibelle()) : UniChaine();
                    xml += UniChaine(u"<sens value=\"") + Entier(int64_t(i)) + UniChaine(u"\" selectionnay=\"") +
                           UniChaine(int64_t(i) == sensInitial ? u"vrai" : u"") + UniChaine(u"\" etiquette=\"") +
                           etiquette + UniChaine(u"\"/>");
                }
                xml += UniChaine(u"</listeSens>");
            }
            xml += UniChaine(u"</listeResultats>");
        }
    }
    GenereXMLFinContenant();
    return PreteXML();
}

OptionsXSL XMLGenerateurChampLexicalImpl::OptionsDocument(bool filtray) const
{
    ChoixOptionsPage choix;
    if (filtray) {
        UniChaine const plateforme = DonnePlateforme();
        // This call is more than a test: it receives the adjustments, scripts and rules of choix
        // to fill in, and its result says whether the platform was a desktop. The mobile branches
        // run only when it was not.
        if (AjusteOptionsBureau(plateforme, DonneContextePerso(), choix.ajustements, choix.scripts, choix.regles)) {
            // a desktop: nothing more
        } else if (plateforme == UniChaine(u"ipad")) {
            choix.format = OptionsXSL::kFormatMoyen;
            choix.entete = OptionsXSL::kSansEntete;
            choix.presentation = OptionsXSL::kPresentationNative;
            choix.ajustements =
                OptionsXSLAjustements::kAjustementsIPad | OptionsXSLAjustements::kAjustementsContextesQmo;
            choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        } else if (plateforme == UniChaine(u"iphone")) {
            choix.format = OptionsXSL::kFormatEtroit;
            choix.entete = OptionsXSL::kSansEntete;
            choix.ajustements = OptionsXSLAjustements::kAjustementsIPhone;
            choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        }
    }
    return OptionsDePage(*this, std::move(choix));
}

UniChaine XMLGenerateurChampLexicalImpl::DonneXMLFiltray()
{
    // The finished document also replaces the content of the shared buffer, so PreteXML() gives
    // the same text as the return value.
    PreteXML() = DonneXMLComplet(tcChampLexicalFiltray, OptionsDocument(true));
    return PreteXML();
}

UniChaine XMLGenerateurChampLexicalImpl::DonneXMLNonFiltray()
{
    PreteXML() = DonneXMLComplet(tcChampLexical, OptionsDocument(false));
    return PreteXML();
}

UniChaine XMLGenerateurChampLexicalImpl::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *,
                                                                            InterfaceRovavo *, ParametresLien &)
{
    return UniChaine();
}

// Answers a link with the article's content alone. A link without a content type, or with one that
// is not a lexical field, gets an empty string.
UniChaine XMLGenerateurChampLexicalImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres,
                                                                 bool)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type)
        return UniChaine();
    eTypeContenu const contenu = DonneTypeContenuPourChaine(*type);
    if (contenu == tcChampLexicalFiltray) {
        // Without a sense or a group, the first sense with every category; a
        // sense or a group the link names wrongly gives the empty field or
        // every word of the sense, as any number outside the field does.
        bool const avecSens = TrouveValeurParametreDeLien(parametres, std::string("sensInitial")).has_value();
        // No sensInitial gives 0, "2" gives 2, and "abc" gives -1, which matches no sense. The
        // value is kept in the member, so later calls on this object use it too.
        sensInitial = avecSens ? NombreDuLien(parametres, "sensInitial").value_or(-1) : 0;
        groupeInitial = NombreDuLien(parametres, "groupeInitial").value_or(0);
    } else if (contenu != tcChampLexical) {
        return UniChaine();
    }
    return DonneXMLPartiel(contenu);
}

namespace {

// Common path of both public overloads: the interface makes the page, the text size is set, then
// the document is generated. An interface or a page of another class gives an empty string.
UniChaine DocumentChampLexical(ResultatsChLex *resultats, InterfaceRovavo_MotResultat const *mot,
                               InterfaceRovavo *interface, bool pleinEcran, bool afficheFiltres, int sensInitial,
                               int groupeInitial, uint32_t pourcentage, bool filtray)
{
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    if (!impl)
        return UniChaine();
    std::unique_ptr<XMLGenerateurChampLexical> const page(
        impl->DonneGenerateurChampLexical(mot, resultats, pleinEcran, afficheFiltres, sensInitial, groupeInitial));
    // Only a view of the object that page owns; the XML is returned as a string before page is
    // destroyed.
    auto *generateur = dynamic_cast<XMLGenerateurChampLexicalImpl *>(page.get());
    if (!generateur)
        return UniChaine();
    generateur->MetsPourcentageTailleTexte(pourcentage);
    return filtray ? generateur->DonneXMLFiltray() : generateur->DonneXMLNonFiltray();
}

} // namespace

UniChaine XMLGenerateurChampLexical::DonneXML(ResultatsChLex *resultats, InterfaceRovavo_MotResultat const *mot,
                                              InterfaceRovavo *interface, int, int, double, bool pleinEcran,
                                              uint32_t pourcentageTailleTexte)
{
    // The whole field: every sense and group, filters shown, starting on sense 0 and group 0. The
    // two integers and the double of the signature are not used.
    return DocumentChampLexical(resultats, mot, interface, pleinEcran, true, 0, 0, pourcentageTailleTexte, false);
}

UniChaine XMLGenerateurChampLexical::DonneXML(ResultatsChLex *resultats, InterfaceRovavo_MotResultat const *mot,
                                              InterfaceRovavo *interface, int sensInitial, bool pleinEcran,
                                              bool afficheFiltres, int groupeInitial, uint32_t pourcentageTailleTexte)
{
    // The helper takes afficheFiltres before sensInitial, unlike this signature. Since bool and
    // int convert silently into each other, a swapped pair would still compile.
    return DocumentChampLexical(resultats, mot, interface, pleinEcran, afficheFiltres, sensInitial, groupeInitial,
                                pourcentageTailleTexte, true);
}
