// The quotations and lexical-field pages of the real modules, from the
// combinations staged from Debian's documents: the quotations of a word and the
// examples of a combination render through our sheet as well-formed XHTML with
// real sentences, the word highlighted and their source documents; the lexical
// field of "paquet" holds "installer", whose link leads to its entry, and a
// filter on one sense and group gives the filtered page; both pages come back
// the same through the links of related content.

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using G = XMLGenerateurGenerique;

// The std::string is built before the object returned by DonneUTF8 goes away at the end of the
// statement, so callers can keep the result.
std::string U8Cit(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// Lowers the text one byte at a time, which is enough for the plain ASCII forms searched here:
// "Fichier" gives "fichier". The cast to unsigned char is needed because std::tolower is undefined
// for negative values other than EOF, and the bytes of accented UTF-8 letters are negative where
// char is signed.
std::string Minuscules(std::string t)
{
    for (char &c : t)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Percent-encodes the fragment so that a separator inside it cannot cut the query string it is put
// into: "a&b" becomes "a%26b".
std::string Encode(UniChaine const &fragment)
{
    return QUrl::toPercentEncoding(QString::fromStdString(U8Cit(fragment))).toStdString();
}

// The related content of a link naming the word by its fragment.
UniChaine ContenuDuLien(char const *code, char const *typeGen, InterfaceRovavo_MotResultat const &mot,
                        std::string const &contenu)
{
    // This value is a whole query string carried inside a single parameter, hence the encoding of
    // the fragment. The contenu argument goes in as it is, so callers pass text already in the
    // form "key=value&key=value".
    std::string const generateur =
        std::string("langue=") + code + "&typeGen=" + typeGen + "&leFragment=" + Encode(mot.DonneFragmentEncoday(false));
    ParametresLien const demande{{"parametresGenerateur", generateur}, {"parametresContenu", contenu}};
    return libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte, demande);
}

// VerifiePage is shared by the word's quotations and the examples of a combination, since both
// sheets must give the same classes for sentences, highlights and sources.
class CitationsChampBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // Checks a rendered quotations page: real sentences, each with the word
    // highlighted at least once in the page and a source document named.
    static void VerifiePage(fixture::DocumentRendu const &page, char const *forme)
    {
        // A failed ASSERT leaves this helper only; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(page.EstBienForme());
        std::vector<std::string> const phrases = page.Valeurs("//h:blockquote[@class='texte_citation']");
        ASSERT_FALSE(phrases.empty());
        for (std::string const &p : phrases)
            EXPECT_GT(p.size(), 10u) << p;
        std::vector<std::string> const surlignes = page.Valeurs("//h:blockquote/h:mark[@class='surlignay']");
        ASSERT_FALSE(surlignes.empty());
        // One highlight holding the form is enough. Highlights are lowered first because a word
        // may open its sentence, and find also accepts a longer form such as "fichiers"; forme
        // itself must therefore be given in lower case.
        EXPECT_TRUE(std::any_of(surlignes.begin(), surlignes.end(), [&](std::string const &s) {
            return Minuscules(s).find(forme) != std::string::npos;
        })) << surlignes.front();
        // The spaces put around the class attribute make the test match a whole class name: "note
        // source" is taken, while "sources", the class of the link to the list, is not.
        std::vector<std::string> const sources = page.Valeurs("//h:p[contains(concat(' ', @class, ' '), ' source ')]");
        // Compares the counts only: as many sources as sentences, without pairing them.
        EXPECT_EQ(sources.size(), phrases.size());
        for (std::string const &s : sources)
            EXPECT_FALSE(s.empty());
        EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
        EXPECT_EQ(page.Compte("//*[starts-with(@href, 'javascript') or starts-with(@href, 'file')]"), 0u);
    }
};

TEST_F(CitationsChampBoutEnBout, LesCitationsDUnMotEtLeurLienAllerRetour)
{
    // The code goes into the links of related content, and forme is what the highlights are
    // searched for.
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *code;
        char const *forme;
    } const kCas[] = {
        {u"fichier", eLangue::Francais, "fr", "fichier"},
        {u"package", eLangue::Anglais, "en", "package"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.forme);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, "nom");
        ASSERT_NE(mot, nullptr);
        // The empty optional selects the quotations of the word as a whole; the test on
        // combinations passes a combination in its place. The page is declared after mot, so it is
        // destroyed before the word it was made from.
        std::unique_ptr<XMLGenerateurCitations> const page(
            interface->DonneGenerateurCitations(mot.get(), std::optional<bool>()));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->ContientCitations());
        UniChaine const xml = page->DonneXMLCitations();
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme());
        // This count taken from the XML is the reference for the rest of the case: the HTML page
        // must show as many blockquotes, and both links must bring back as many quotations.
        std::size_t const nb = document.Compte("//citation");
        EXPECT_EQ(document.Valeur("//listedessources/@cheminRelatif"),
                  std::string("Combi/") + (c.langue == eLangue::Francais ? "FR" : "EN") + "/Sources/index.html");
        fixture::DocumentRendu const html(fixture::RendsHTML(G::tcCitations, xml));
        VerifiePage(html, c.forme);
        EXPECT_EQ(html.Compte("//h:blockquote"), nb);

        // The list of sources is staged where the link says, under the
        // language's folder, and names the documents the quotations cite.
        std::string const chemin = html.Valeur("//h:a[@class='sources']/@data-chemin");
        ASSERT_FALSE(chemin.empty());
        // For French the file is looked for in the stage folder, then LingFR, Ressources and the
        // path that the sheet wrote in data-chemin.
        std::filesystem::path const sources = std::filesystem::path(std::getenv("QUORVEL_STAGE_DIR")) /
                                              (c.langue == eLangue::Francais ? "LingFR" : "LingEN") / "Ressources" / chemin;
        std::ifstream fichier(sources, std::ios::binary);
        ASSERT_TRUE(fichier) << sources;
        // The extra parentheses around the first iterator keep the line from being read as the
        // declaration of a function.
        std::string const octets((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
        fixture::DocumentRendu const liste(octets);
        ASSERT_TRUE(liste.EstBienForme()) << sources;
        std::vector<std::string> const documents = liste.Valeurs("//h:li[@class='document']/h:cite");
        EXPECT_GT(documents.size(), 10u);
        EXPECT_GE(liste.Compte("//h:h2[@class='nom_paquet']"), 2u);
        // The check goes one way: a source cited on the page must be in the list with exactly the
        // same text, but the list may name documents that this word does not cite.
        for (std::string const &cite : html.Valeurs("//h:cite[@class='nom_source']"))
            EXPECT_NE(std::find(documents.begin(), documents.end(), cite), documents.end()) << cite;

        // The same quotations through the link of related content, for both
        // content types.
        for (char const *type : {"typeContenu=citations", "typeContenu=citationsExemples"}) {
            SCOPED_TRACE(type);
            // The link returns XML that has not gone through the sheet, so citation elements are
            // counted here, not blockquotes.
            fixture::DocumentRendu const lien(ContenuDuLien(c.code, "genCitations", *mot, type));
            ASSERT_TRUE(lien.EstBienForme());
            EXPECT_EQ(lien.Compte("//citation"), nb);
        }
    }
}

TEST_F(CitationsChampBoutEnBout, LesExemplesDUneCombinaison)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"fichier", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<ResultatsCombis> const combis(interface->DonneCombis(mot.get()));
    ASSERT_NE(combis, nullptr);
    // Counts the combinations that had quotations to check, up to three, to bound the time spent
    // rendering.
    int vues = 0;
    for (SensCombiAffiche *sens : combis->DonneSens())
        for (GroupeCombiAffiche *groupe : sens->DonneGroupes())
            for (CombiAffichee *combi : groupe->DonneCombis()) {
                // The break leaves only the innermost loop. The outer loops go on, but once three
                // have been seen they stop at the first combination of each later group.
                if (vues >= 3)
                    break;
                std::unique_ptr<XMLGenerateurCitations> const page(
                    interface->DonneGenerateurCitations(mot.get(), combi));
                ASSERT_NE(page, nullptr);
                // A combination without quotations is passed over and does not use up one of the
                // three places.
                if (!page->ContientCitations())
                    continue;
                ++vues;
                UniChaine const xml = page->DonneXMLExemplesCooc();
                fixture::DocumentRendu const document(xml);
                ASSERT_TRUE(document.EstBienForme());
                EXPECT_EQ(document.Valeur("//contenant/@type_contenu"), "citationsExemples");
                EXPECT_NE(document.Valeur("//entete/@titre_entete").find("cooccurrence"), std::string::npos);
                VerifiePage(fixture::DocumentRendu(fixture::RendsHTML(G::tcCitationsExemples, xml)), "fichier");
            }
    // Without this check the test would pass having verified nothing if no combination had
    // quotations.
    EXPECT_GT(vues, 0);
}

TEST_F(CitationsChampBoutEnBout, LeChampLexicalDePaquetSesFiltresEtSesLiens)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"paquet", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<ResultatsChLex> const champ(interface->DonneChampLexical(mot.get()));
    ASSERT_NE(champ, nullptr);
    ASSERT_FALSE(champ->DonneSens().empty());

    UniChaine const xml = XMLGenerateurChampLexical::DonneXML(champ.get(), mot.get(), interface.get(), 0, 0, 0.0,
                                                              false, 100);
    fixture::DocumentRendu const document(xml);
    ASSERT_TRUE(document.EstBienForme());
    EXPECT_EQ(document.Valeur("//contenant/@type_contenu"), "champLexical");
    fixture::DocumentRendu const html(fixture::RendsHTML(G::tcChampLexical, xml));
    ASSERT_TRUE(html.EstBienForme());
    // The words of the full page are kept to bound those of the filtered page further down.
    std::vector<std::string> const mots = html.Valeurs("//h:a[@class='mot_champ']");
    ASSERT_NE(std::find(mots.begin(), mots.end(), "installer"), mots.end()) << mots.size() << " words";

    // The word's link names its entry.
    std::string const href = html.Valeur("//h:a[@class='mot_champ'][.='installer']/@href");
    // Keeps what follows the question mark: "page?fragment=x" gives "fragment=x". Without a
    // question mark, npos + 1 wraps to 0 and the whole address is interpreted.
    ParametresLien const lien = InterpreterQueryString(href.substr(href.find('?') + 1), true);
    auto const fragment = lien.find("fragment");
    ASSERT_NE(fragment, lien.end()) << href;
    // Goes from the link back to a word, which shows that the fragment is enough to find the entry
    // again without the lexical field it came from.
    std::unique_ptr<InterfaceRovavo_MotResultat> const retrouve(interface->MotResultatAvecFragmentEncoday(
        UniChaine(fragment->second, UniChaine::kCodageUTF8), nullptr, false, false));
    ASSERT_NE(retrouve, nullptr);
    EXPECT_EQ(U8Cit(retrouve->ChaineMot()), "installer");

    // The sense and group that hold "installer", filtered: type 35, that group only.
    int sensTrouve = -1;
    int groupeTrouve = -1;
    std::vector<SensChLex *> const &sens = champ->DonneSens();
    // Both outer loops stop once sensTrouve is set, so the first sense and group holding the word
    // are kept. Senses count from 0 and groups from 1: a word in the third group of the second
    // sense gives sensTrouve 1 and groupeTrouve 3.
    for (std::size_t i = 0; i < sens.size() && sensTrouve < 0; ++i)
        for (std::size_t j = 0; j < sens[i]->DonneGroupes().size() && sensTrouve < 0; ++j)
            for (ChLex *e : sens[i]->DonneGroupes()[j]->DonneMots())
                if (U8Cit(e->DonneTexte()) == "installer") {
                    sensTrouve = int(i);
                    groupeTrouve = int(j + 1);
                }
    ASSERT_GE(sensTrouve, 0);
    UniChaine const filtre = XMLGenerateurChampLexical::DonneXML(champ.get(), mot.get(), interface.get(), sensTrouve,
                                                                 false, true, groupeTrouve, 100);
    fixture::DocumentRendu const filtray(filtre);
    ASSERT_TRUE(filtray.EstBienForme());
    EXPECT_EQ(filtray.Valeur("//contenant/@type_contenu"), "champLexicalFiltray");
    EXPECT_EQ(filtray.Compte("//sensResultats"), 1u);
    // Comparing whole vectors requires exactly one group, bearing the number asked for; a second
    // group would fail even if the right one were present.
    EXPECT_EQ(filtray.Valeurs("//groupeResultats/@valeur"),
              (std::vector<std::string>{std::to_string(groupeTrouve)}));
    fixture::DocumentRendu const htmlFiltre(fixture::RendsHTML(G::tcChampLexicalFiltray, filtre));
    ASSERT_TRUE(htmlFiltre.EstBienForme());
    std::vector<std::string> const motsFiltres = htmlFiltre.Valeurs("//h:a[@class='mot_champ']");
    EXPECT_NE(std::find(motsFiltres.begin(), motsFiltres.end(), "installer"), motsFiltres.end());
    // Equality is allowed, since a field made of a single group loses nothing when filtered.
    EXPECT_LE(motsFiltres.size(), mots.size());

    // The same pages through the links of related content.
    fixture::DocumentRendu const tout(ContenuDuLien("fr", "genChampLexical", *mot, "typeContenu=champLexical"));
    ASSERT_TRUE(tout.EstBienForme());
    EXPECT_EQ(tout.Compte("//resultat"), document.Compte("//resultat"));
    fixture::DocumentRendu const unGroupe(
        ContenuDuLien("fr", "genChampLexical", *mot,
                      "typeContenu=champLexicalFiltray&sensInitial=" + std::to_string(sensTrouve) +
                          "&groupeInitial=" + std::to_string(groupeTrouve)));
    ASSERT_TRUE(unGroupe.EstBienForme());
    // Compares the labels and their order, which is stricter than the count used for the full
    // field.
    EXPECT_EQ(unGroupe.Valeurs("//resultat/@etiquette"), filtray.Valeurs("//resultat/@etiquette"));
    // A sense the field does not have gives the empty field.
    fixture::DocumentRendu const absent(
        ContenuDuLien("fr", "genChampLexical", *mot, "typeContenu=champLexicalFiltray&sensInitial=999&groupeInitial=0"));
    // An unknown sense must still give a well-formed page with its heading and a count of "0", not
    // an empty answer.
    ASSERT_TRUE(absent.EstBienForme());
    EXPECT_EQ(absent.Compte("//resultat"), 0u);
    EXPECT_EQ(absent.Valeur("//entete/@nb"), "0");
}

} // namespace
} // namespace boutenbout
