/*
 * Checks the static text and XML helpers of the definitions generator and converter, one small
 * function at a time. The usual shape is a table of named rows: a loop feeds each row to the
 * function and compares the result with an exact string, or parses the XML with DocumentXml and
 * reads its attributes back. SCOPED_TRACE puts the row's name into a failure message, so a broken
 * row can be found without counting. The tests share no state, so they can run alone or in any
 * order, and a new case is normally just a new row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"

namespace {

using Gen = XMLGenerateurDefinitionsImpl;

// The position is a whole percentage of the way from the start of the line to century 21. The line
// starts at 9, or at 1 for a century before the ninth. Century 12 gives (12 - 9) * 100 / (21 - 9)
// = 25, and century 14 gives 500 / 12 = 41.67, which is cut to 41 and not rounded to 42.
TEST(PremiereAttestation, PlacesTheCenturyOnTheTimeLine)
{
    struct Cas {
        char const *nom;
        int siecle;
        // Decides only the form of attestation_langue_interface: Roman numerals when true, Arabic
        // digits when false. The attestation_romain attribute stays Roman in both cases, as the
        // two rows for century 12 show.
        bool francais;
        char const *debut, *debutRomain, *attestationRomain, *interface, *position;
    } const kCas[] = {
        {"douzieme", 12, true, "9", "IX", "XII", "XII", "25"},
        {"douzièmeAnglais", 12, false, "9", "IX", "XII", "12", "25"},
        {"premier", 1, true, "1", "I", "I", "I", "0"},
        {"neuvieme", 9, true, "9", "IX", "IX", "IX", "0"},
        {"quatorzieme", 14, true, "9", "IX", "XIV", "XIV", "41"},
        {"vingtEtUnieme", 21, false, "9", "IX", "XXI", "21", "100"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const xml = Gen::GenereXMLPremiereAttestation(c.siecle, c.francais);
        nbk::DocumentXml document;
        // These two are ASSERT and not EXPECT because the attribute reads below mean nothing
        // unless the text has parsed and the cursor stands on the element.
        ASSERT_TRUE(document.SetDoc(QString(xml))) << xml;
        ASSERT_TRUE(document.FindElem(QStringLiteral("premiere_attestation")));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("debut")), QString::fromUtf8(c.debut));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("debut_romain")), QString::fromUtf8(c.debutRomain));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("attestation")), QString::number(c.siecle));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("attestation_romain")), QString::fromUtf8(c.attestationRomain));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("attestation_langue_interface")), QString::fromUtf8(c.interface));
        // The end of the line is the same for all rows: it stays at 21 even when the start moves
        // from 9 to 1.
        EXPECT_EQ(document.GetAttrib(QStringLiteral("fin")), QStringLiteral("21"));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("fin_romain")), QStringLiteral("XXI"));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("position")), QString::fromUtf8(c.position));
        EXPECT_EQ(xml.DernierCar(), u'\n');
    }
    // Zero and negative centuries mean that there is no dating, and the result is then an empty
    // string rather than an element with empty attributes.
    for (int sansSiecle : {0, -3})
        EXPECT_TRUE(Gen::GenereXMLPremiereAttestation(sansSiecle, true).EstVide());
}

// Two separate rewrites are covered. What follows the label is wrapped in contenu_remarque, which
// needs a label: text without one comes back unchanged. A full stop standing just before an empty
// lien_conjugaison_focus moves inside that element, so that it stays with the link, and a stop in
// italics keeps italics of its own there.
TEST(Remarque, RewritesTheLabelEndingAndContent)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // The long form does more than the short one. It puts the label's colon, with the spaces
        // around it, into etiquette_deux_points, and wraps a final piece ending in an ellipsis,
        // such as "Plus…", in remarque_longue_slmt. With false the colon and the ellipsis stay as
        // they were, and only the content wrapper is added.
        bool longue;
        char16_t const *attendu;
    } const kCas[] = {
        {"longueInsecable", u"<etiquette>Note\u00A0:</etiquette> Texte. Plus\u2026", true,
         u"<etiquette>Note<etiquette_deux_points> :</etiquette_deux_points></etiquette><contenu_remarque> Texte. "
         u"<remarque_longue_slmt>Plus\u2026</remarque_longue_slmt></contenu_remarque>"},
        {"longueInsecableEspace", u"<etiquette>Note\u00A0: </etiquette>Texte", true,
         u"<etiquette>Note<etiquette_deux_points> : </etiquette_deux_points></etiquette><contenu_remarque>Texte"
         u"</contenu_remarque>"},
        {"longueSansInsecable", u"<etiquette>Note: </etiquette>Texte", true,
         u"<etiquette>Note<etiquette_deux_points>: </etiquette_deux_points></etiquette><contenu_remarque>Texte"
         u"</contenu_remarque>"},
        {"courteGardeSaFin", u"<etiquette>Note\u00A0:</etiquette> Texte. Plus\u2026", false,
         u"<etiquette>Note\u00A0:</etiquette><contenu_remarque> Texte. Plus\u2026</contenu_remarque>"},
        {"sansEtiquette", u"Texte seul", true, u"Texte seul"},
        {"pointLienConjugaison", u"<etiquette>V</etiquette>Voir.<lien_conjugaison_focus/>", false,
         u"<etiquette>V</etiquette><contenu_remarque>Voir<lien_conjugaison_focus>.</lien_conjugaison_focus>"
         u"</contenu_remarque>"},
        {"pointItaliqueLienConjugaison", u"<i>aller.</i><lien_conjugaison_focus/>", false,
         u"<i>aller</i><lien_conjugaison_focus><i>.</i></lien_conjugaison_focus>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Gen::ReecritTexteRemarque(UniChaine(c.texte), c.longue), UniChaine(c.attendu));
    }
}

// Only plain text is touched. One angle bracket anywhere, even the lone one in "a > b", makes the
// function return the title as it came, since cutting at the last space could split a tag. A
// single word is wrapped whole, and an empty title gives no empty nowrap element.
TEST(Titre, NowrapAroundItsLastWord)
{
    struct Cas {
        char const *nom;
        char16_t const *titre;
        char16_t const *attendu;
    } const kCas[] = {
        {"deuxMots", u"Par extension", u"Par <nowrap>extension</nowrap>"},
        {"unMot", u"Courant", u"<nowrap>Courant</nowrap>"},
        {"balise", u"Le <i>mot</i>", u"Le <i>mot</i>"},
        {"chevronFermant", u"a > b", u"a > b"},
        {"vide", u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Gen::InsereNowrap(UniChaine(c.titre)), UniChaine(c.attendu));
    }
}

// The label is the italic text that directly follows an opening determiner. All parts are
// required: italics without a determiner are refused, and so is an italic run that is not closed.
// The elided form is recognised with the typographic apostrophe U+2019 only, so the row with a
// straight apostrophe finds nothing.
TEST(Carte, LabelFromDeterminerAndItalics)
{
    struct Cas {
        char const *nom;
        char16_t const *definition;
        bool trouve;
        char16_t const *etiquette;
    } const kCas[] = {
        {"le", u"Le <i>Saint-Laurent</i>, fleuve", true, u"Saint-Laurent"},
        {"lApostrophe", u"L\u2019<i>Outaouais</i>, rivière", true, u"Outaouais"},
        {"les", u"Les <i>Laurentides</i>", true, u"Laurentides"},
        {"la", u"La <i>Seine</i>", true, u"Seine"},
        {"sansFinItalique", u"Le <i>Rhône", false, u""},
        {"sansDeterminant", u"<i>Paris</i>", false, u""},
        {"apostropheDroite", u"L'<i>Yonne</i>", false, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Declared inside the loop so that a label found for one row cannot remain for the next:
        // the refused rows expect it to be still empty.
        UniChaine etiquette;
        EXPECT_EQ(Gen::DonneEtiquetteDeterminantItalique(UniChaine(c.definition), &etiquette), c.trouve);
        EXPECT_EQ(etiquette, UniChaine(c.etiquette));
    }
}

// The plain result is folder, slash, file name and ".mp3". A pronominal verb gets another file
// name, in which both the part before the underscore and the part after it change: "laver_0"
// becomes "sever_se0__0" with "se ", and "aimer_0" becomes "samer_s0" with the elided form.
TEST(FichierAudio, CanonicalFormAndPronominalVerbs)
{
    struct Cas {
        char const *nom;
        char16_t const *fichier;
        char16_t const *attributs;
        // The reflexive form needs this flag as well as the pronoun in attributs: with "se " and
        // false the name stays "laver_0". It also needs an underscore with something after it, so
        // "laver" and "laver_" keep their names even when the flag is true.
        bool pronominal;
        // A censored entry gives an empty string although it has a file, the same answer as for an
        // entry without one. Callers can therefore test for emptiness alone, and no path such as
        // "fr-ca/.mp3" is built.
        bool censure;
        char16_t const *attendu;
    } const kCas[] = {
        {"simple", u"laver_0", u"", false, false, u"fr-ca/laver_0.mp3"},
        {"pronominalSe", u"laver_0", u"se ", true, false, u"fr-ca/sever_se0__0.mp3"},
        {"pronominalSApostrophe", u"aimer_0", u"s\u2019", true, false, u"fr-ca/samer_s0.mp3"},
        {"pronominalSansSouligne", u"laver", u"se ", true, false, u"fr-ca/laver.mp3"},
        {"souligneFinal", u"laver_", u"se ", true, false, u"fr-ca/laver_.mp3"},
        {"nonPronominal", u"laver_0", u"se ", false, false, u"fr-ca/laver_0.mp3"},
        {"sansFichier", u"", u"", false, false, u""},
        {"censure", u"laver_0", u"", false, true, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Gen::DonneFichierAudioFormeCanonique(UniChaine(u"fr-ca"), UniChaine(c.fichier),
                                                       UniChaine(c.attributs), c.pronominal, c.censure),
                  UniChaine(c.attendu));
    }
}

TEST(BullePhonetique, OneElementPerAudioFile)
{
    // The first two entries lead to the same path, fr-ca/chat_0.mp3, so only the first is written,
    // with its own transcription and flag. The third has the same file name in another folder and
    // counts as a different recording.
    std::vector<Gen::PrononciationBulle> const prononciations = {
        {UniChaine(u"fr-ca"), UniChaine(u"chat_0"), UniChaine(u"<hl>\u0283</hl>a"), true},
        {UniChaine(u"fr-ca"), UniChaine(u"chat_0"), UniChaine(u"\u0283<hl>a</hl>"), false},
        {UniChaine(u"fr-fr"), UniChaine(u"chat_0"), UniChaine(u"\u0283a"), false},
    };
    UniChaine const xml = Gen::GenereXMLBullePhonetique(prononciations);
    // The comparison covers the whole string, so it also fixes the order of the elements and
    // attributes. The last member of each entry comes out as phon_maison, 1 for true and 0 for
    // false.
    EXPECT_EQ(xml, UniChaine(u"<liste_phonetique><phonetique avec_lien_vers_phonetique=\"0\" "
                             u"nomFichierAudio=\"fr-ca/chat_0.mp3\"><prononciation_chaine><phon phon_maison=\"1\">"
                             u"<hl>\u0283</hl>a</phon></prononciation_chaine></phonetique><phonetique "
                             u"avec_lien_vers_phonetique=\"0\" nomFichierAudio=\"fr-fr/chat_0.mp3\">"
                             u"<prononciation_chaine><phon phon_maison=\"0\">\u0283a</phon></prononciation_chaine>"
                             u"</phonetique></liste_phonetique>"));
    // With no pronunciation the enclosing element is still written, so a reader of the result
    // finds a list in both cases.
    EXPECT_EQ(Gen::GenereXMLBullePhonetique({}), UniChaine(u"<liste_phonetique></liste_phonetique>"));
}

// The type attribute tells apart the blocks without frequencies, and there the marks decide
// between two values. When frequencies exist, the marks do not change it: the first row has them
// and still reads an empty type.
TEST(Variantes, OpeningOfTheFrequencyBlock)
{
    struct Cas {
        char const *nom;
        bool frequences;
        bool marques;
        char16_t const *type;
    } const kCas[] = {
        {"avecFrequences", true, true, u""},
        {"sansFrequences", false, false, u"sans_freq"},
        {"sansFrequencesAvecMarques", false, true, u"sans_freq_avec_marque"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine xml = Gen::DonneDebutFrequencesVariantes(c.frequences, c.marques);
        // The function returns only the opening tag, which the parser would refuse alone, so the
        // closing tag is added here.
        xml += UniChaine(u"</frequences_variantes>");
        nbk::DocumentXml document;
        ASSERT_TRUE(document.SetDoc(QString(xml)));
        ASSERT_TRUE(document.FindElem(QStringLiteral("frequences_variantes")));
        EXPECT_EQ(document.GetAttrib(QStringLiteral("type")), QString::fromStdU16String(c.type));
    }
}

// Titles depend on both the section type and the language. Type 2 has titles in English but none
// in French, and type 5 lies outside the table: both leave the three texts empty. The marker {1}
// must survive as it is, because it stands for a word put in later.
TEST(Convertisseur, SectionTitles)
{
    using Conv = XMLConvertisseurDefinitionsML;
    struct Cas {
        char const *nom;
        int type;
        eLangue langue;
        char16_t const *singulier, *plurielAvec, *cle;
    } const kCas[] = {
        {"idiomAnglais", 1, eLangue::Anglais, u"Idiom", u"Idioms with {1}", u"idiom"},
        {"verbeParticuleAnglais", 2, eLangue::Anglais, u"Phrasal verb", u"Phrasal verbs with {1}", u"phr_verb"},
        {"locutionFrancais", 1, eLangue::Francais, u"Locution", u"Locutions avec {1}", u"loc"},
        {"type2Francais", 2, eLangue::Francais, u"", u"", u""},
        {"proverbeFrancais", 3, eLangue::Francais, u"Proverbe", u"Proverbes avec {1}", u"prov"},
        {"autreAnglais", 4, eLangue::Anglais, u"Other", u"Others with {1}", u"other"},
        {"horsTable", 5, eLangue::Anglais, u"", u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Conv::InfoSection info;
        Conv::RempliInfoSections(c.type, c.langue, info);
        // The type is stored even when no title is found, so a section without titles still knows
        // its number.
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.titreSingulier, UniChaine(c.singulier));
        EXPECT_EQ(info.titrePlurielAvec, UniChaine(c.plurielAvec));
        EXPECT_EQ(info.cle, UniChaine(c.cle));
    }
}

// Two wordings are duplicates when they are equal once the prep tags and the difference between
// capitals and small letters are set aside. The preposition itself still counts, so "de" and "à"
// stay distinct.
TEST(Convertisseur, FormulationsDifferingByPrepMarkupAreDuplicates)
{
    using Conv = XMLConvertisseurDefinitionsML;
    EXPECT_TRUE(Conv::SontFormulationsDoublons(UniChaine(u"tenir <prep>à</prep> qqch."), UniChaine(u"tenir à qqch.")));
    EXPECT_TRUE(Conv::SontFormulationsDoublons(UniChaine(u"Tenir à"), UniChaine(u"tenir <prep>à</prep>")));
    EXPECT_FALSE(Conv::SontFormulationsDoublons(UniChaine(u"tenir <prep>de</prep>"), UniChaine(u"tenir à")));
}

// The value is degrees + minutes / 60 + seconds / 3600, negative for S and for O (ouest). So
// 2°21'E gives 2 + 0.35 = 2.35. Minutes and seconds may be left out, but the degree sign and a
// known direction are required, and text after the direction makes the whole reading fail.
TEST(Convertisseur, Coordinates)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool lu;
        double valeur;
    } const kCas[] = {
        {"ouestNegatif", u"73\u00B034'12\"O", true, -(73 + 34 / 60.0 + 12 / 3600.0)},
        {"estPositif", u"2\u00B021'E", true, 2 + 21 / 60.0},
        {"sudNegatif", u"33.5\u00B0 S", true, -33.5},
        {"nordDecimales", u"45\u00B030'30.5\" N", true, 45 + 30 / 60.0 + 30.5 / 3600.0},
        {"primes", u"45\u00B030\u2032N", true, 45.5},
        {"sansDirection", u"45\u00B030'", false, 0},
        {"directionInconnue", u"45\u00B0X", false, 0},
        {"sansDegres", u"45N", false, 0},
        {"vide", u"", false, 0},
        {"suiteParasite", u"45\u00B0N 12", false, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // No coordinate can have this value, so finding it again after a refused text proves that
        // LisCoordonnee left the caller's variable alone.
        double valeur = 999;
        EXPECT_EQ(XMLConvertisseurDefinitionsML::LisCoordonnee(UniChaine(c.texte), &valeur), c.lu);
        if (c.lu)
            EXPECT_NEAR(valeur, c.valeur, 1e-9);
        else
            EXPECT_EQ(valeur, 999);
    }
}

} // namespace
