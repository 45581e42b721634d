/*
 * Checks the envelope that XMLGenerateurGenerique puts around an article and the table that links
 * content types, their names and their style sheets. The envelope tests compare the written text
 * exactly, from the default options to single flag bits. A small generator with fixed content then
 * shows how a complete document is put together from its partial one. The last tests run real
 * style sheets, found under the directory named by QUORVEL_STAGE_DIR, on wrapped articles and look
 * at the resulting HTML; they need that variable to be set.
 */
#include "libparlance/articles/XMLGenerateurGenerique.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "libcorekit/platform/TransformateurXSL.h"

namespace {

using G = XMLGenerateurGenerique;

// Returns the options block with both its tags, or an empty string if either tag is absent. The 13
// is the length of the closing tag, added because find gives the position where it starts.
std::u16string Bloc(std::u16string const &document)
{
    std::size_t const debut = document.find(u"<optionsXSL>");
    std::size_t const fin = document.find(u"</optionsXSL>");
    if (debut == std::u16string::npos || fin == std::u16string::npos)
        return u"";
    return document.substr(debut, fin + 13 - debut);
}

TEST(EnveloppeXSL, DefaultOptionsAroundTheArticle)
{
    UniChaine xml(u"<article>x</article>");
    // The string is rewritten in place: declaration, style sheet line and dicos root go around the
    // article. With the default options no flag element and no list of CSS rules is written, yet
    // the class list stays, with an empty attribute.
    G::AjouteOptionsXSL(xml, G::tcSynonymes, OptionsXSL());
    EXPECT_EQ(xml.Texte(),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              u"<?xml-stylesheet type=\"text/xsl\" href=\"dicos_quorvel_syn_ant_adaptatif.xsl\"?>\n"
              u"<dicos><optionsXSL>"
              u"<style_police valeur=\"police_reguliere\" />"
              u"<mode_affichage valeur=\"modeClair\" />"
              u"<format_affichage valeur=\"formatLarge\" />"
              u"<etat_entete_principal valeur=\"entete_fixe\" />"
              u"<option_presentation valeur=\"presentationDefautPrincipal\" />"
              u"<etat_degrades haut=\"0\" bas=\"0\"/>"
              u"<liste_classes_CSS classes=\"\"/>"
              u"</optionsXSL><article>x</article></dicos>");
}

TEST(EnveloppeXSL, EveryFlagInItsOrder)
{
    // Setting all 32 bits also sets bits that have no element, and these must add nothing. The two
    // gradient bits become haut and bas at 1.
    OptionsXSL const toutes(OptionsXSL::kPoliceAvenir, OptionsXSL::kFormatCompact, OptionsXSL::kModeSombre,
                            OptionsXSL::kSansEntete, OptionsXSL::kPresentationDefautSecondaire, 0xFFFFFFFFu,
                            0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, {UniChaine(u"c1"), UniChaine(u"c2")},
                            {nbk::Paire(UniChaine(u"--a"), UniChaine(u"1")), nbk::Paire(UniChaine(u"--b"), UniChaine(u"2"))});
    UniChaine xml(u"<a/>");
    G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, toutes);
    // The elements follow their own order, not that of the bits: mac, bit 4, comes before windows,
    // bit 1. Each class name is followed by a space, the last one too, hence "c1 c2 ".
    EXPECT_EQ(Bloc(xml.Texte()),
              u"<optionsXSL>"
              u"<style_police valeur=\"police_avenir\" />"
              u"<mode_affichage valeur=\"modeSombre\" />"
              u"<format_affichage valeur=\"formatCompact\" />"
              u"<etat_entete_principal valeur=\"sans_entete\" />"
              u"<option_presentation valeur=\"presentationDefautSecondaire\" />"
              u"<ajustements_mac/><ajustements_windows/><ajustements_linux/><ajustements_ipad/>"
              u"<ajustements_iphone/><ajustements_qweb/><ajustements_contextes_qmo/><ajustements_extension_ios/>"
              u"<javascript_selection_qt/><javascript_selection_qmo/><javascript_findAndReplaceDOMText/>"
              u"<ouvre_bulle_marque/><produit_table_phonetique/><ouvre_bulle_info_frequence/>"
              u"<ouvre_colonne_precisions_augmentee/><selection_resultat/><lien_sur_forme_canonique/>"
              u"<opt_triangles_minces/><chemin_depuis_dossier_ressources/>"
              u"<etat_degrades haut=\"1\" bas=\"1\"/>"
              u"<liste_classes_CSS classes=\"c1 c2 \"/>"
              u"<liste_regles_css><regle_css nom=\"--a\" valeur=\"1\"/><regle_css nom=\"--b\" valeur=\"2\"/>"
              u"</liste_regles_css>"
              u"</optionsXSL>");
}

TEST(EnveloppeXSL, EachFlagAlone)
{
    // One bit at a time writes exactly its own element: a table of bit and element.
    struct Cas {
        char const *nom;
        // One mask for each group of flags. The expected text holds the flag elements alone, so an
        // element written by the wrong group shows up as a difference. The last row sets bits
        // beyond those that have an element and expects nothing.
        unsigned ajustements, scripts, supplementaires, degrades;
        char16_t const *attendu;
    } const kCas[] = {
        {"windows", 1, 0, 0, 0, u"<ajustements_windows/>"},
        {"linux", 2, 0, 0, 0, u"<ajustements_linux/>"},
        {"mac", 4, 0, 0, 0, u"<ajustements_mac/>"},
        {"iphone", 8, 0, 0, 0, u"<ajustements_iphone/>"},
        {"ipad", 16, 0, 0, 0, u"<ajustements_ipad/>"},
        {"mac_windows", 5, 0, 0, 0, u"<ajustements_mac/><ajustements_windows/>"},
        {"qmo", 0, 2, 0, 0, u"<javascript_selection_qmo/>"},
        {"triangles", 0, 0, 64, 0, u"<opt_triangles_minces/>"},
        {"bitHorsTable", 256, 8, 256, 0, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine xml(u"<a/>");
        G::AjouteOptionsXSL(xml, G::tcNote,
                            OptionsXSL(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                                       OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationDefautPrincipal,
                                       c.ajustements, c.scripts, c.supplementaires, OptionsXSLDegrades(c.degrades)));
        std::u16string const bloc = Bloc(xml.Texte());
        // Flag elements sit between option_presentation and etat_degrades, which are both written
        // whatever the flags. The slice starts just after the "/>" of the first, two units long,
        // and stops at the second. With no flag set it is empty.
        std::size_t const debut = bloc.find(u"/>", bloc.find(u"<option_presentation")) + 2;
        std::size_t const fin = bloc.find(u"<etat_degrades");
        EXPECT_EQ(bloc.substr(debut, fin - debut), c.attendu);
    }
    // The bits are independent: 1 sets haut, 2 sets bas, and 4 matches neither, which leaves both
    // at 0.
    struct Degrade {
        unsigned bits;
        char16_t const *attendu;
    } const kDegrades[] = {{1, u"haut=\"1\" bas=\"0\""}, {2, u"haut=\"0\" bas=\"1\""}, {4, u"haut=\"0\" bas=\"0\""}};
    for (Degrade const &d : kDegrades) {
        UniChaine xml(u"<a/>");
        G::AjouteOptionsXSL(xml, G::tcNote,
                            OptionsXSL(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                                       OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationDefautPrincipal, 0, 0, 0,
                                       OptionsXSLDegrades(d.bits)));
        EXPECT_NE(xml.Texte().find(d.attendu), std::u16string::npos) << d.bits;
    }
}

TEST(EnveloppeXSL, TypeWithoutStyleSheetStillNamesAnEmptyFile)
{
    UniChaine xml(u"<a/>");
    G::AjouteOptionsXSL(xml, G::tcAucun, OptionsXSL());
    // The XML declaration and its line feed take 39 units, so this position means the style sheet
    // line follows directly, with nothing in between, and is written even when it has no file to
    // name.
    EXPECT_EQ(xml.Texte().find(u"<?xml-stylesheet type=\"text/xsl\" href=\"\"?>\n<dicos>"), 39u);
    UniChaine guide(u"<a/>");
    G::AjouteOptionsXSL(guide, G::tcArticleGuide, OptionsXSL());
    // The guide's sheet lives outside the dictionaries' directory, so its name is a relative path
    // that climbs two levels.
    EXPECT_NE(guide.Texte().find(u"href=\"../../xsl/guides_quorvel.xsl\""), std::u16string::npos);
}

TEST(TypesContenu, NamesAndStyleSheetsBothWays)
{
    // Several types share one sheet, as note and phonetiqueNonTrouvee do, so a type can be found
    // again from its name but not from its sheet.
    struct Cas {
        char const *nom;
        int32_t type;
        char16_t const *chaine;
        char16_t const *feuille;
    } const kCas[] = {
        {"premier", 0, u"conjugaisonTables", u"dicos_quorvel_conjugaisons_adaptatif.xsl"},
        {"citations", 2, u"citations", u"dicos_quorvel_citations_adaptatif.xsl"},
        {"infoEtymon", 6, u"historiqueInfoEtymon", u"dicos_quorvel_historique_adaptatif.xsl"},
        {"antonymes", 8, u"antonymes", u"dicos_quorvel_syn_ant_adaptatif.xsl"},
        {"note", 9, u"note", u"dicos_quorvel_adaptatif.xsl"},
        {"definitionsDico", 10, u"definitionsDico", u"dicos_quorvel_definitions_adaptatif.xsl"},
        {"definitionSens", 16, u"definitionSens", u"dicos_quorvel_definitions_adaptatif.xsl"},
        {"prononciations", 30, u"prononciations", u"dicos_quorvel_definitions_adaptatif.xsl"},
        {"traductionMultimot", 33, u"traductionMultimot", u"recherche_multimot_adaptatif.xsl"},
        {"champLexicalFiltray", 35, u"champLexicalFiltray", u"dicos_quorvel_champ_lexical_adaptatif.xsl"},
        {"phonetiqueNonTrouvee", 38, u"phonetiqueNonTrouvee", u"dicos_quorvel_adaptatif.xsl"},
        {"filtresRA", 40, u"filtresRA", u"recherche_avancee_adaptatif.xsl"},
        {"articleGuide", 41, u"articleGuide", u"../../xsl/guides_quorvel.xsl"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const type = static_cast<G::eTypeContenu>(c.type);
        EXPECT_EQ(G::DonneChaineTypeContenu(type).Texte(), c.chaine);
        EXPECT_EQ(G::DonneNomFichierXSL(type).Texte(), c.feuille);
        EXPECT_EQ(G::DonneTypeContenuPourChaine(UniChaine(c.chaine)), type);
    }
    // 11 is written under the name of 10 and read back as 10.
    EXPECT_EQ(G::DonneChaineTypeContenu(G::tcDefinitionsDicoSansPrecisions).Texte(), u"definitionsDico");
    // Going through the name loses the difference between the two types: 11 becomes
    // "definitionsDico", which reads back as 10.
    EXPECT_EQ(G::DonneTypeContenuPourChaine(G::DonneChaineTypeContenu(G::tcDefinitionsDicoSansPrecisions)),
              G::tcDefinitionsDico);
    // Every value from 0 to 41 but 11 comes back from its own name.
    for (int32_t t = 0; t < G::tcAucun; ++t) {
        if (t != 11) {
            EXPECT_EQ(G::DonneTypeContenuPourChaine(G::DonneChaineTypeContenu(static_cast<G::eTypeContenu>(t))), t);
        }
    }

    // Values on both sides of the table, including the first one past the last type, must give
    // empty strings and not read outside it.
    for (int32_t horsTable : {-1, 42, 43, 1000}) {
        EXPECT_TRUE(G::DonneChaineTypeContenu(static_cast<G::eTypeContenu>(horsTable)).EstVide()) << horsTable;
        EXPECT_TRUE(G::DonneNomFichierXSL(static_cast<G::eTypeContenu>(horsTable)).EstVide()) << horsTable;
    }
    // The name must match exactly: a different case, a trailing space or an extra letter all give
    // tcAucun.
    for (char16_t const *inconnu : {u"", u"DefinitionsDico", u"definitionsdico", u"note ", u"noteX"})
        EXPECT_EQ(G::DonneTypeContenuPourChaine(UniChaine(inconnu)), G::tcAucun);
}

// A generator that returns a fixed partial article.
class GenerateurFixe : public XMLGenerateurGenerique {
public:
    // Inside the parentheses partiel is the parameter, which hides the member of the same name, so
    // the argument is moved into the member.
    explicit GenerateurFixe(UniChaine partiel) : partiel(std::move(partiel)) {}
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(eTypeContenu type) override
    {
        // Keeps the type it was asked for, so that a test can see what DonneXMLComplet passed on.
        demande = type;
        return partiel;
    }
    UniChaine partiel;
    // Starts at a type the test does not ask for, so a call that never came would be noticed.
    eTypeContenu demande = tcAucun;
};

TEST(EnveloppeXSL, CompleteDocumentOfAGenerator)
{
    GenerateurFixe vide{UniChaine()};
    // An empty article stays empty: no envelope is put around nothing. The next line shows that
    // the generator was asked all the same.
    EXPECT_TRUE(vide.DonneXMLComplet(G::tcCitations, OptionsXSL()).EstVide());
    EXPECT_EQ(vide.demande, G::tcCitations);

    GenerateurFixe plein{UniChaine(u"<citations/>")};
    UniChaine attendu(u"<citations/>");
    // The expected text is built by the same function, so this test covers how the two steps
    // combine; the exact form of the envelope is covered by the tests above.
    G::AjouteOptionsXSL(attendu, G::tcCitations, OptionsXSL());
    EXPECT_EQ(plein.DonneXMLComplet(G::tcCitations, OptionsXSL()).Texte(), attendu.Texte());
}

// The staged tree, as the tests' environment gives it.
std::filesystem::path DossierStage()
{
    // getenv returns null when the variable is not set, and a path cannot be built from null, so
    // that case gives an empty path.
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    return stage ? std::filesystem::path(stage) : std::filesystem::path();
}

TEST(FeuillesXSL, EveryNamedStyleSheetIsStaged)
{
    std::filesystem::path const affichage = DossierStage() / "Ling" / "AffichageDictionnaires";
    // With an empty root the paths below would be relative to the working directory, so the test
    // stops here instead of reporting every sheet as absent.
    ASSERT_FALSE(DossierStage().empty());
    for (int32_t t = 0; t < G::tcAucun; ++t) {
        UniChaine const nom = G::DonneNomFichierXSL(static_cast<G::eTypeContenu>(t));
        // Folds the ".." parts without touching the disk: for the guide,
        // Ling/AffichageDictionnaires/../../xsl becomes xsl directly under the root.
        std::filesystem::path const feuille = (affichage / nom.PreteUTF8()).lexically_normal();
        EXPECT_TRUE(std::filesystem::is_regular_file(feuille)) << feuille;
    }
}

TEST(FeuillesXSL, WrappedArticleBecomesHTML)
{
    // The article holds a numeric reference and an escaped ampersand. In the HTML the first must
    // come out as the letter é, while the second must still be escaped.
    UniChaine xml(u"<ouvrage><entete type=\"def\" titre_entete=\"T\"><formecanonique fragment=\"f\" idMot=\"1\" "
                  u"idMotFlexion=\"2\">chat</formecanonique></entete><contenu><definition>F&#233;lin "
                  u"&amp; ami</definition></contenu></ouvrage>");
    OptionsXSL const options(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatMoyen, OptionsXSL::kModeSombre,
                             OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationDefautPrincipal,
                             OptionsXSLAjustements::kAjustementsLinux, 0, 0, 0, {UniChaine(u"perso")},
                             {nbk::Paire(UniChaine(u"--marge"), UniChaine(u"4px"))});
    G::AjouteOptionsXSL(xml, G::tcResultatsRA, options);

    // Our sheets take the options into the page's body: its classes, and only
    // the font rules of the CSS.
    std::filesystem::path const feuille =
        DossierStage() / "Ling" / "AffichageDictionnaires" / G::DonneNomFichierXSL(G::tcResultatsRA).PreteUTF8();
    TransformateurXSL transformateur(UniChaine(feuille.string(), UniChaine::kCodageUTF8));
    ASSERT_TRUE(transformateur.EstPret()) << feuille;
    std::u16string const html = transformateur.Transforme(xml).Texte();
    // The class order is set by the sheet, not by the constructor's arguments: the mode comes
    // before the format here, although the format is passed first. The user's class "perso" comes
    // before the platform adjustment.
    EXPECT_NE(html.find(u"class=\"recherche_avancee police_reguliere modeSombre formatMoyen entete_fixe "
                        u"presentationDefautPrincipal perso ajustements_linux\""),
              std::u16string::npos)
        << std::string(UniChaine(html).PreteUTF8());
    // The --marge rule is not a font rule, so it must not reach the page even though the options
    // carry it.
    EXPECT_EQ(html.find(u"--marge"), std::u16string::npos);
    EXPECT_NE(html.find(u"<span class=\"formecanonique\">chat</span>"), std::u16string::npos);
    EXPECT_NE(html.find(u"Félin &amp; ami"), std::u16string::npos);
    // The options block is not shown as content.
    EXPECT_EQ(html.find(u"optionsXSL"), std::u16string::npos);
    // The options use "valeur" as an attribute name and the article does not contain the word, so
    // finding it would mean that part of the options had leaked into the page.
    EXPECT_EQ(html.find(u"valeur"), std::u16string::npos);

    // Every sheet of the table transforms the same article (ours write the
    // headword inside the header's heading, the pass-through ones in a div).
    for (int32_t t = 0; t < G::tcAucun; ++t) {
        auto const type = static_cast<G::eTypeContenu>(t);
        std::filesystem::path const chemin =
            (DossierStage() / "Ling" / "AffichageDictionnaires" / G::DonneNomFichierXSL(type).PreteUTF8())
                .lexically_normal();
        // The xml still names the tcResultatsRA sheet in its own style sheet line, but the
        // transformer applies the file it was built with, so one document serves for all the
        // types.
        TransformateurXSL autre(UniChaine(chemin.string(), UniChaine::kCodageUTF8));
        std::u16string const rendu = autre.Transforme(xml).Texte();
        EXPECT_TRUE(rendu.find(u"chat</div>") != std::u16string::npos ||
                    rendu.find(u"<span class=\"formecanonique\">chat</span>") != std::u16string::npos)
            << chemin;
    }
}

// The lexical field's clouds: the small one links to the large one, the large
// one shows the "+" button that the page script turns into the menu's link.
TEST(FeuillesXSL, LesNuagesDuChampLexicalEtLeurBoutonPlus)
{
    // 35 is the filtered lexical field, whose sheet is dicos_quorvel_champ_lexical_adaptatif.xsl
    // according to the table tested above.
    std::filesystem::path const feuille = DossierStage() / "Ling" / "AffichageDictionnaires" /
                                          G::DonneNomFichierXSL(G::eTypeContenu(35)).PreteUTF8();
    TransformateurXSL transformateur(UniChaine(feuille.string(), UniChaine::kCodageUTF8));
    ASSERT_TRUE(transformateur.EstPret()) << feuille;
    // State 1 gives the link that enlarges, state 0 the "+" button, and an unknown state such as
    // "x" neither of them.
    struct Cas {
        char16_t const *etat;
        bool agrandir;
        bool plus;
    } const cas[] = {{u"1", true, false}, {u"0", false, true}, {u"x", false, false}};
    for (Cas const &c : cas) {
        // The document is written by hand without an options block, so the sheet must also work
        // when there is none. Starting from a std::u16string is needed because two plain character
        // pointers cannot be added.
        UniChaine const xml(std::u16string(u"<dicos><ouvrage><activerPleinEcran etat=\"") + c.etat +
                            u"\"/></ouvrage></dicos>");
        std::u16string const html = transformateur.Transforme(xml).Texte();
        // Presence is compared with the expected flag, so each case also checks that the other
        // control is absent.
        EXPECT_EQ(html.find(u"action=agrandirrapetisser") != std::u16string::npos, c.agrandir)
            << std::string(UniChaine(html).PreteUTF8());
        EXPECT_EQ(html.find(u"class=\"bouton_plus\"") != std::u16string::npos, c.plus)
            << std::string(UniChaine(html).PreteUTF8());
    }
}

} // namespace
