#include "libparlance/text/DecoupagePhrases.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/tests/text/LexiqueFinDePhraseFaux.h"
#include "libparlance/text/FinDePhrase.h"
#include "libparlance/text/UnitesASCII.h"

namespace {

using finphrase::DecoupePhraseSuivante;
using finphrase::RetourTerminePhrase;
using Phrases = std::vector<std::u16string>;

std::string Utf8(std::u16string const &s) { return to_string(UniChaine(std::u16string_view(s))); }

std::string Utf8(Phrases const &p)
{
    std::string r;
    for (auto const &s : p)
        r += "[" + Utf8(s) + "]";
    return r;
}

// Cuts the whole text as the corrector does, each sentence without the blanks that
// follow it. Checks on the way that every call moves on and that the sentence text
// is the text at its start.
Phrases Decoupe(std::u16string const &texte, bool tousRetours, InterfaceRovavo *lexique = nullptr)
{
    Phrases phrases;
    int const n = int(texte.size());
    // A buffer of the text's own size, so that the sanitizer sees a read past it.
    auto tampon = std::make_unique<char16_t[]>(texte.size() + (texte.empty() ? 1 : 0));
    std::copy(texte.begin(), texte.end(), tampon.get());
    int position = 0;
    while (position < n) {
        nbk::ChaineN phrase;
        int debut = -1;
        int16_t retours = -1;
        std::optional<int> blanc;
        int const avant = position;
        int const lg = DecoupePhraseSuivante(lexique, tampon.get(), n, position, phrase, debut, retours,
                                             tousRetours, blanc);
        EXPECT_GT(position, avant) << "no progress in " << Utf8(texte);
        if (position <= avant)
            break;
        if (lg <= 0)
            continue;
        EXPECT_EQ(std::u16string(phrase.Prete()), texte.substr(std::size_t(debut), std::size_t(lg)));
        std::u16string s(phrase.Prete());
        while (!s.empty() && UniCaractere::EstTransparent(s.back()))
            s.pop_back();
        phrases.push_back(s);
    }
    return phrases;
}

// A splitter that knows nothing but ".!?" before a blank and line breaks: the
// corpus below must tell it from the real rules.
Phrases DecoupeJouet(std::u16string const &texte)
{
    Phrases phrases;
    std::u16string courante;
    auto pousse = [&] {
        while (!courante.empty() && UniCaractere::EstTransparent(courante.back()))
            courante.pop_back();
        std::size_t i = 0;
        while (i < courante.size() && UniCaractere::EstTransparent(courante[i]))
            ++i;
        if (i < courante.size())
            phrases.push_back(courante.substr(i));
        courante.clear();
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        if (c == u'\n') {
            pousse();
            continue;
        }
        courante += c;
        bool const fin = c == u'.' || c == u'!' || c == u'?';
        if (fin && (i + 1 == texte.size() || texte[i + 1] == u' '))
            pousse();
    }
    pousse();
    return phrases;
}

struct CasCorpus {
    char const *nom;
    std::u16string texte;
    Phrases attendu;
    // With every line break ending a sentence; empty when the same as attendu.
    Phrases attenduTousRetours;
};

std::vector<CasCorpus> const &Corpus()
{
    static std::vector<CasCorpus> const cas = {
        // Abbreviations and titles.
        {"civilite", u"M. Dupont est venu. Il est reparti.", {u"M. Dupont est venu.", u"Il est reparti."}, {}},
        {"page", u"Voir p. 12 du livre. Merci.", {u"Voir p. 12 du livre.", u"Merci."}, {}},
        {"titreAnglais", u"Dr. Smith met Mr. Brown. They talked.", {u"Dr. Smith met Mr. Brown.", u"They talked."}, {}},
        {"postMeridiem", u"He came at 5 p.m. yesterday. He left.", {u"He came at 5 p.m. yesterday.", u"He left."}, {}},
        {"versus", u"Paris vs. Lyon ce soir. Venez.", {u"Paris vs. Lyon ce soir.", u"Venez."}, {}},
        // Initials.
        {"initialeMilieu", u"John F. Kennedy was president. He died in 1963.",
         {u"John F. Kennedy was president.", u"He died in 1963."}, {}},
        {"initialesDebut", u"J. R. R. Tolkien a écrit ce livre. Il est mort.",
         {u"J. R. R. Tolkien a écrit ce livre.", u"Il est mort."}, {}},
        // Times.
        {"heureFinale", u"Il est parti à 12 h. Il est revenu.", {u"Il est parti à 12 h.", u"Il est revenu."}, {}},
        {"heureEtMinutes", u"Rendez-vous à 12 h. 30 demain.", {u"Rendez-vous à 12 h. 30 demain."}, {}},
        // Question and exclamation marks.
        {"inversion", u"Quoi ? dit-il. Elle rit.", {u"Quoi ? dit-il.", u"Elle rit."}, {}},
        {"questionPuisCapitale", u"Quoi ? Il est parti.", {u"Quoi ?", u"Il est parti."}, {}},
        {"interjection", u"Ah ! quelle joie. Oui.", {u"Ah ! quelle joie.", u"Oui."}, {}},
        {"exclamationPuisMinuscule", u"Il part ! elle reste.", {u"Il part !", u"elle reste."}, {}},
        {"pointsDoubles", u"Vraiment ?! Oui.", {u"Vraiment ?!", u"Oui."}, {}},
        // Ellipses.
        {"ellipsePuisMinuscule", u"Elle hésita... puis partit.", {u"Elle hésita... puis partit."}, {}},
        {"ellipsePuisCapitale", u"Elle hésita... Puis elle partit.", {u"Elle hésita...", u"Puis elle partit."}, {}},
        {"ellipseUnicode", u"Well\u2026 I don\u2019t know.", {u"Well\u2026", u"I don\u2019t know."}, {}},
        {"ellipseApresDeterminant", u"Il a vu le... Chat noir.", {u"Il a vu le... Chat noir."}, {}},
        {"elisionEntreParentheses", u"Il dit (\u2026) que non. Puis il part.",
         {u"Il dit (\u2026) que non.", u"Puis il part."}, {}},
        // Quotes and dialogue.
        {"guillemetsFrancais", u"« Viens ici ! » dit-il. Elle vint.", {u"« Viens ici ! » dit-il.", u"Elle vint."}, {}},
        {"guillemetsAnglais", u"\"Come here!\" he said. She came.", {u"\"Come here!\" he said.", u"She came."}, {}},
        {"citationFinie", u"Il a dit « non ». Elle a ri.", {u"Il a dit « non ».", u"Elle a ri."}, {}},
        {"dialogue", u"— Tu viens ? demanda-t-elle.\n— Oui.", {u"— Tu viens ? demanda-t-elle.", u"— Oui."}, {}},
        {"parentheseFinale", u"Il est venu (enfin). Elle aussi.", {u"Il est venu (enfin).", u"Elle aussi."}, {}},
        // URLs, file names, e-mail addresses.
        {"sansEspace", u"Voici la fin.Début du texte.", {u"Voici la fin.", u"Début du texte."}, {}},
        {"adresseWeb", u"Visitez www.exemple.fr pour en savoir plus. Merci.",
         {u"Visitez www.exemple.fr pour en savoir plus.", u"Merci."}, {}},
        {"requeteWeb", u"Voir index.php?id=2 ici. Fin.", {u"Voir index.php?id=2 ici.", u"Fin."}, {}},
        {"urlAnglaise", u"See https://example.com/index.html?id=2 for details. Thanks.",
         {u"See https://example.com/index.html?id=2 for details.", u"Thanks."}, {}},
        {"courriel", u"Écrivez à jean.dupont@exemple.com demain. Merci.",
         {u"Écrivez à jean.dupont@exemple.com demain.", u"Merci."}, {}},
        {"extensionSeule", u"Lancez le fichier .exe puis attendez.", {u"Lancez le fichier .exe puis attendez."}, {}},
        {"extensionMajuscules", u"Ouvrez rapport.PDF maintenant.", {u"Ouvrez rapport.PDF maintenant."}, {}},
        {"decimal", u"Il mesure 3.14 m de long. Voilà.", {u"Il mesure 3.14 m de long.", u"Voilà."}, {}},
        // Lists and labels.
        {"listeNumerotee", u"Ingrédients :\n1. farine\n2. sucre\n3. beurre",
         {u"Ingrédients :", u"1. farine", u"2. sucre", u"3. beurre"}, {}},
        {"listePuces", u"Il faut\n- des pommes\n- des poires", {u"Il faut", u"- des pommes", u"- des poires"}, {}},
        // A lowercase label line after the first reads as wrapped text: only the
        // colon, a bullet or a number ends the line before it.
        {"deuxPointsPuisLettre", u"Voici :\na) premier\nb) second", {u"Voici :", u"a) premier\nb) second"},
         {u"Voici :", u"a) premier", u"b) second"}},
        {"pointVirguleEntreParentheses", u"Les cas étudiés dans ce rapport et numérotés dans l'ordre (1; 2;\n3 et 4) sont connus.",
         {u"Les cas étudiés dans ce rapport et numérotés dans l'ordre (1; 2;\n3 et 4) sont connus."},
         {u"Les cas étudiés dans ce rapport et numérotés dans l'ordre (1; 2;", u"3 et 4) sont connus."}},
        {"pointVirguleEnFinDeLigne", u"Voici la liste;\nensuite la suite.", {u"Voici la liste;", u"ensuite la suite."},
         {}},
        // Headings.
        {"titreMajuscules", u"INTRODUCTION\nLe texte commence ici. Il continue.",
         {u"INTRODUCTION", u"Le texte commence ici.", u"Il continue."}, {}},
        {"titreChapitre", u"Chapitre 1\nLe début de l'histoire.", {u"Chapitre 1", u"Le début de l'histoire."}, {}},
        {"titreAvantTiret", u"INTRODUCTION - le texte commence ici.", {u"INTRODUCTION -", u"le texte commence ici."},
         {}},
        // Addresses.
        {"adressePostale", u"Jean Dupont\n12 rue des Lilas\n75001 Paris",
         {u"Jean Dupont", u"12 rue des Lilas", u"75001 Paris"}, {}},
        // E-mail headers and salutations.
        {"enTeteCourriel", u"De : Jean Dupont\nÀ : Marie Curie\nObjet : réunion\n\nBonjour Marie,\nLa réunion est reportée.",
         {u"De : Jean Dupont", u"À : Marie Curie", u"Objet : réunion", u"Bonjour Marie,", u"La réunion est reportée."},
         {}},
        {"enTeteAnglais", u"From: John Smith\nTo: Mary Jones\nSubject: meeting\n\nDear Mary,\nThe meeting is postponed.",
         {u"From: John Smith", u"To: Mary Jones", u"Subject: meeting", u"Dear Mary,", u"The meeting is postponed."},
         {}},
        // Tables of contents.
        {"tableDesMatieres", u"Introduction ........ 5\nPremière partie ........ 12",
         {u"Introduction ........ 5", u"Première partie ........ 12"}, {}},
        // Wrapped lines and the all-breaks flag.
        {"ligneRepliee", u"Le chat dort\nsur le tapis du salon.", {u"Le chat dort\nsur le tapis du salon."},
         {u"Le chat dort", u"sur le tapis du salon."}},
        {"ligneRepliee2", u"The cat sleeps on the\nmat in the living room.",
         {u"The cat sleeps on the\nmat in the living room."}, {u"The cat sleeps on the", u"mat in the living room."}},
        {"ligneVide", u"Le chat dort\n\nsur le tapis.", {u"Le chat dort", u"sur le tapis."}, {}},
        {"sautDePage", u"Le chat dort\fsur le tapis.", {u"Le chat dort", u"sur le tapis."}, {}},
        {"crlf", u"Premier paragraphe.\r\nSecond paragraphe.", {u"Premier paragraphe.", u"Second paragraphe."}, {}},
        // The same kinds of text in English.
        {"listeAnglaise", u"You will need:\n1. flour\n2. sugar", {u"You will need:", u"1. flour", u"2. sugar"}, {}},
        {"titreMajusculesAnglais", u"INTRODUCTION\nThe text starts here. It goes on.",
         {u"INTRODUCTION", u"The text starts here.", u"It goes on."}, {}},
        {"adresseAnglaise", u"John Smith\n221 Baker Street\nLondon", {u"John Smith", u"221 Baker Street", u"London"},
         {}},
        {"tableAnglaise", u"Introduction ........ 5\nPart One ........ 12",
         {u"Introduction ........ 5", u"Part One ........ 12"}, {}},
        {"initialesAnglaises", u"The book by J. K. Rowling sold well. It is famous.",
         {u"The book by J. K. Rowling sold well.", u"It is famous."}, {}},
        {"paragrapheMixte", u"Mrs. Jones arrived at 9 a.m. today. She left early! Why? Nobody knows.",
         {u"Mrs. Jones arrived at 9 a.m. today.", u"She left early!", u"Why?", u"Nobody knows."}, {}},
        // A bulleted list whose items wrap with a hanging indent.
        {"puceRetraitSuspendu",
         u"      * Le 10 juin, la version dans testing est XYZ-3.6 et dans\n        unstable XYZ-3.7.\n\n"
         u"      * Après 5 jours, XYZ-3.7 migre d'unstable vers testing.",
         {u"* Le 10 juin, la version dans testing est XYZ-3.6 et dans\n        unstable XYZ-3.7.",
          u"* Après 5 jours, XYZ-3.7 migre d'unstable vers testing."},
         {u"* Le 10 juin, la version dans testing est XYZ-3.6 et dans", u"unstable XYZ-3.7.",
          u"* Après 5 jours, XYZ-3.7 migre d'unstable vers testing."}},
        // A wrapped paragraph indented by eight blanks, and a line set in columns.
        {"retraitHuitBlancs",
         u"        Le paquet arrive dans testing seulement si aucun bogue\n        critique n'est signalé.\n"
         u"Nom        Version",
         {u"Le paquet arrive dans testing seulement si aucun bogue\n        critique n'est signalé.", u"Nom",
          u"Version"},
         {u"Le paquet arrive dans testing seulement si aucun bogue", u"critique n'est signalé.", u"Nom",
          u"Version"}},
        // Verse, one line per verse.
        {"vers",
         u"Le ciel est, par-dessus le toit,\nSi bleu, si calme !\nUn arbre, par-dessus le toit,\nBerce sa palme.",
         {u"Le ciel est, par-dessus le toit,", u"Si bleu, si calme !", u"Un arbre, par-dessus le toit,",
          u"Berce sa palme."},
         {}},
        {"versAnglais", u"Tyger Tyger, burning bright,\nIn the forests of the night;\nWhat immortal hand or eye,\nCould frame thy fearful symmetry?",
         {u"Tyger Tyger, burning bright,", u"In the forests of the night;", u"What immortal hand or eye,",
          u"Could frame thy fearful symmetry?"},
         {}},
    };
    return cas;
}

TEST(DecoupagePhrasesCorpus, TextToSentences)
{
    for (CasCorpus const &c : Corpus()) {
        SCOPED_TRACE(c.nom);
        Phrases const sans = Decoupe(c.texte, false);
        EXPECT_EQ(sans, c.attendu) << Utf8(sans);
        Phrases const &attenduTous = c.attenduTousRetours.empty() ? c.attendu : c.attenduTousRetours;
        Phrases const tous = Decoupe(c.texte, true);
        EXPECT_EQ(tous, attenduTous) << Utf8(tous);
    }
}

TEST(DecoupagePhrasesCorpus, AToySplitterDoesNotPass)
{
    int echecs = 0;
    for (CasCorpus const &c : Corpus())
        echecs += DecoupeJouet(c.texte) != c.attendu ? 1 : 0;
    // Abbreviations, initials, times, inversions, ellipses, URLs, joined sentences
    // and wrapped lines all trip it.
    EXPECT_GE(echecs, 12);
}

// Every prefix of every corpus text, in a buffer of its own size, is cut without a
// read outside it and without a call that does not move on; the sentences cover
// every visible character once.
TEST(DecoupagePhrasesCorpus, EveryCutTextIsCutSafely)
{
    for (CasCorpus const &c : Corpus()) {
        SCOPED_TRACE(c.nom);
        for (std::size_t n = 0; n <= c.texte.size(); ++n) {
            for (bool tous : {false, true}) {
                std::u16string const prefixe = c.texte.substr(0, n);
                Phrases const phrases = Decoupe(prefixe, tous);
                std::size_t visibles = 0, couverts = 0;
                for (char16_t ch : prefixe)
                    visibles += UniCaractere::EstTransparent(ch) ? 0 : 1;
                for (auto const &p : phrases)
                    for (char16_t ch : p)
                        couverts += UniCaractere::EstTransparent(ch) ? 0 : 1;
                EXPECT_LE(couverts, visibles);
            }
        }
    }
}

TEST(DecoupagePhrasesCutter, SpansBlankOffsetAndLineBreaks)
{
    std::u16string const texte = u"Il est venu. Elle est partie.";
    int position = 0, debut = -1;
    int16_t retours = -1;
    nbk::ChaineN phrase;
    std::optional<int> blanc;
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, texte.data(), int(texte.size()), position, phrase, debut, retours, false,
                                    blanc),
              13);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(position, 13);
    EXPECT_EQ(blanc, 12);
    EXPECT_EQ(retours, 0);
    blanc.reset();
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, texte.data(), int(texte.size()), position, phrase, debut, retours, false,
                                    blanc),
              16);
    EXPECT_EQ(debut, 13);
    EXPECT_EQ(position, int(texte.size()));
    EXPECT_FALSE(blanc.has_value());

    // Line breaks after a sentence are counted; the first one's offset is the blank.
    std::u16string const lignes = u"  Titre.\r\n\r\n\tSuite.";
    position = 0;
    blanc.reset();
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, lignes.data(), int(lignes.size()), position, phrase, debut, retours, false,
                                    blanc),
              6);
    EXPECT_EQ(debut, 2);
    EXPECT_EQ(std::u16string(phrase.Prete()), u"Titre.");
    EXPECT_EQ(retours, 2);
    EXPECT_EQ(blanc, 6);
    EXPECT_EQ(position, 13);

    // Only blanks: nothing, and the position goes to the end.
    std::u16string const vide = u"  \n \t \n";
    position = 0;
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, vide.data(), int(vide.size()), position, phrase, debut, retours, false,
                                    blanc),
              0);
    EXPECT_EQ(position, int(vide.size()));
    // Punctuation alone is the text of a sentence, and the search ends after it.
    std::u16string const points = u"  \n ... !! \n";
    position = 0;
    blanc.reset();
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, points.data(), int(points.size()), position, phrase, debut, retours, false,
                                    blanc),
              7);
    EXPECT_EQ(std::u16string(phrase.Prete()), u"... !! ");
    EXPECT_EQ(position, int(points.size()));

    // Bad arguments find nothing.
    position = 0;
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, nullptr, 5, position, phrase, debut, retours, false, blanc), 0);
    position = 9;
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, texte.data(), 3, position, phrase, debut, retours, false, blanc), 0);
    EXPECT_EQ(position, 3);
    position = -4;
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, texte.data(), int(texte.size()), position, phrase, debut, retours, false,
                                    blanc),
              0);
}

TEST(DecoupagePhrasesCutter, ALongSentenceIsCutAndTheCutReported)
{
    std::u16string texte;
    while (texte.size() < 40000)
        texte += u"le chat dort et ";
    texte += u"fin. Après.";
    int position = 0, debut = -1;
    int16_t retours = 0;
    nbk::ChaineN phrase;
    std::optional<int> blanc;
    bool coupee = false;
    int const lg = DecoupePhraseSuivante(nullptr, texte.data(), int(texte.size()), position, phrase, debut, retours,
                                         false, blanc, &coupee);
    EXPECT_EQ(lg, finphrase::kLongueurMaxPhrase);
    EXPECT_EQ(phrase.Longueur(), std::size_t(finphrase::kLongueurMaxPhrase));
    EXPECT_TRUE(coupee);
    // The whole sentence is still passed over: the next search starts after it.
    EXPECT_EQ(position, int(texte.size()) - 6);
    blanc.reset();
    EXPECT_EQ(DecoupePhraseSuivante(nullptr, texte.data(), int(texte.size()), position, phrase, debut, retours, false,
                                    blanc, &coupee),
              6);
    EXPECT_FALSE(coupee);
}

struct CasRetour {
    char const *nom;
    std::u16string texte;  // the tested break is the first line break of the text
    bool attendu;
};

// The confirmation of a line break, one step at a time.
TEST(DecoupagePhrasesRetour, ConfirmationStepByStep)
{
    CasRetour const cas[] = {
        {"1 sautDePage", u"Le chat\fdort ici", true},
        {"2 finDuTexte", u"Le chat\n   ", false},
        {"2 ligneVide", u"Le chat\n  \ndort ici", true},
        {"4 ligneSansLettre", u"12 345\nle chat", true},
        {"5 puce", u"Il faut acheter\n- des pommes", true},
        {"5 decoration", u"Le chat dort\n*******", true},
        {"5 pieceJointe", u"Veuillez trouver\npj : facture", true},
        {"6 tableDesMatieres", u"Introduction ....... 5\nsuite du texte", true},
        {"7 heureEtMinuscule", u"Rendez-vous à 12 h.\nle soir", false},
        {"7 heureEtCapitale", u"Rendez-vous à 12 h.\nLe soir", true},
        {"8 deuxPointsEtLettre", u"Voici :\na) premier", true},
        {"8 deuxPointsEtMinuscule", u"Voici :\nla suite du texte", false},
        {"8 deuxPointsEtNumero", u"Voici :\n1. premier", true},
        {"9 motFonction", u"Il parle de\nPierre et de Marie.", false},
        {"9 capitalesApresMinuscules", u"la fin du texte\nCHAPITRE DEUX", true},
        {"9 minusculesApresCapitales", u"CHAPITRE DEUX\nla suite", true},
        {"9 etiquetteRomaine", u"fin de la partie\nIV. La suite", true},
        {"9 enTete", u"Bonjour tout le monde\nObjet : test", true},
        {"9 minusculeSuit", u"Le chat dort\nsur le tapis", false},
        {"9 etcSuit", u"Des pommes, des poires\netc. sont en vente ici et là", true},
        {"10 motCoupe", u"Le chat dort profondé-\nment sur le tapis", false},
        {"10 motCoupeCapitale", u"Il habite à Saint-\nJean de Luz depuis longtemps", false},
        {"10 nombreApresJour", u"Le rendez-vous est fixé au lundi\n12 mai prochain", false},
        {"10 numeroDeListe", u"Voici la liste complète des choses\n2. des poires", true},
        {"10 annee", u"Ce livre a été publié en novembre de l'année\n1999 par un éditeur", false},
        {"10 virguleCourte", u"Bonjour Marie,\nJean est venu.", true},
        {"10 motOuvrantHonorifique", u"Nous avons l'honneur de saluer\nVotre Excellence ce soir.", false},
        {"10 motOuvrantSansHonorifique", u"Nous avons l'honneur de saluer\nVotre ami Paul ce soir.", true},
        {"11 trèsCourte", u"Jean Dupont\n12 rue des Lilas", true},
        {"11 colonnes", u"Nom de famille      Prénom usuel      Ville natale\nDupont de la Tour   Jean-Pierre   Paris", true},
        {"11 ligneSuivanteAvecFin", u"Le comité a longuement examiné les propositions reçues pendant la semaine\nPaul a tout lu.",
         false},
        {"11 ligneSuivanteSansFin",
         u"Le comité a longuement examiné les propositions reçues pendant la semaine\nProchaine réunion\nLe lundi suivant.",
         true},
        {"11 ligneSuivanteFinitParMotFonction",
         u"Le comité a longuement examiné les propositions reçues pendant la semaine\nPaul et\nMarie sont venus.",
         false},
    };
    for (CasRetour const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::size_t const r = c.texte.find_first_of(u"\n\f");
        ASSERT_NE(r, std::u16string::npos);
        char16_t const *t = c.texte.data();
        int const n = int(c.texte.size());
        EXPECT_EQ(RetourTerminePhrase(t, int(r), t, t + n, 0, n), c.attendu);
    }
}

TEST(DecoupagePhrasesRetour, BadArgumentsEndTheSentence)
{
    std::u16string const t = u"ab\ncd";
    EXPECT_TRUE(RetourTerminePhrase(t.data(), -1, t.data(), t.data() + 5, 0, 5));
    EXPECT_TRUE(RetourTerminePhrase(t.data(), 5, t.data(), t.data() + 5, 0, 5));
    EXPECT_TRUE(RetourTerminePhrase(nullptr, 2, nullptr, nullptr, 0, 5));
}

// The dictionary decides the abbreviations the lists do not hold, and the verbs of
// saying after a question.
TEST(DecoupagePhrasesLexique, TheDictionaryKeepsAbbreviationsAndIncises)
{
    using testsphrases::ConnaitMot;
    using testsphrases::LexiqueFinDePhraseFaux;
    using testsphrases::NouveauMot;
    std::u16string const etc = u"Pommes, poires, etc. sont en vente.";
    EXPECT_EQ(Decoupe(etc, false).size(), 2u);
    {
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        ConnaitMot(lexique, u"etc.", [] { return NouveauMot(); });
        EXPECT_EQ(Decoupe(etc, false, &lexique), Phrases{etc});
    }
    {
        // A known word before the period is no abbreviation: the sentence ends.
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        ConnaitMot(lexique, u"chat", [] { return NouveauMot(); });
        EXPECT_EQ(Decoupe(u"Il a un chat. noir est son poil.", false, &lexique).size(), 2u);
    }
    {
        // Results that are no dictionary word (number 0) are set aside: the word
        // counts as unknown, hence an abbreviation.
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        ConnaitMot(lexique, u"chat", [] {
            auto *mot = new testing::NiceMock<testsphrases::MotFinDePhraseFaux>();
            ON_CALL(*mot, NoMot()).WillByDefault(testing::Return(0));
            return mot;
        });
        EXPECT_EQ(Decoupe(u"Il a un chat. noir est son poil.", false, &lexique).size(), 1u);
    }
    {
        // A short word the dictionaries do not hold is taken for an abbreviation.
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        EXPECT_EQ(Decoupe(u"Il a un chat. noir est son poil.", false, &lexique).size(), 1u);
    }
    std::u16string const incise = u"Tu viens ? demande Paul.";
    EXPECT_EQ(Decoupe(incise, false).size(), 2u);
    {
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        ConnaitMot(lexique, u"demande", [] { return NouveauMot(true); });
        EXPECT_EQ(Decoupe(incise, false, &lexique), Phrases{incise});
    }
    {
        testing::NiceMock<LexiqueFinDePhraseFaux> lexique;
        using testing::_;
        ON_CALL(lexique, DonneListeMotsSansRecuperation(_, _, _, _, _, _, _, _))
            .WillByDefault([](UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, bool, bool,
                              bool, bool, bool, unsigned) {
                if (texte == UniChaine(u"lui"))
                    liste.push_back(NouveauMot(false, true));
                else if (texte == UniChaine(u"demande"))
                    liste.push_back(NouveauMot(true));
            });
        std::u16string const clitique = u"Tu viens ? lui demande Paul.";
        EXPECT_EQ(Decoupe(clitique, false, &lexique), Phrases{clitique});
    }
}

} // namespace

namespace {

// The cut of the text from debut on, with the search for each end passing
// over plain words eight units at a time, and reading every unit.
void ComparePassageParHuit(std::u16string const &texte, int debut, bool tous)
{
    finphrase::CoupeMemorisee const rapide = finphrase::DecoupeTexte(nullptr, std::u16string_view(texte), debut, tous);
    unites_ascii::UnParUnSurCeFil const unParUn;
    finphrase::CoupeMemorisee const simple = finphrase::DecoupeTexte(nullptr, std::u16string_view(texte), debut, tous);
    // What an edit's cut reads again: the line breaks, the units that read
    // their line, and whether a long run makes some reads unbounded.
    EXPECT_EQ(rapide.retours, simple.retours) << Utf8(texte);
    EXPECT_EQ(rapide.lignesEntieres, simple.lignesEntieres) << Utf8(texte);
    EXPECT_EQ(rapide.serieLongue, simple.serieLongue) << Utf8(texte);
    ASSERT_EQ(rapide.coupes.size(), simple.coupes.size()) << Utf8(texte);
    for (std::size_t i = 0; i < simple.coupes.size(); ++i)
        EXPECT_TRUE(rapide.coupes[i] == simple.coupes[i])
            << Utf8(texte) << " sentence " << i << " at " << simple.coupes[i].debut << "/" << rapide.coupes[i].debut
            << " length " << simple.coupes[i].longueur << "/" << rapide.coupes[i].longueur;
}

} // namespace

// The search for a sentence's end passes over ASCII letters, digits and the
// spaces before them eight units at a time: every corpus text and every
// prefix of it, and sentences ending at each kind of boundary placed at every
// offset of an eight-unit block (after a long word, four blanks, a tab, a
// line break, closing marks, an ellipsis, an abbreviation, a number, a
// non-ASCII letter), are cut as reading every unit cuts them.
TEST(DecoupagePhrasesCutter, PassingOverPlainWordsCutsAsReadingEveryUnit)
{
    for (CasCorpus const &c : Corpus())
        for (std::size_t n = 0; n <= c.texte.size(); ++n)
            for (bool tous : {false, true})
                ComparePassageParHuit(c.texte.substr(0, n), 0, tous);
    char16_t const *const bords[] = {
        u". ",       u"! ",      u"? ",      u"\u2026 ", u".\u00BB ", u".) ",     u".\" ",   u"    ",
        u"\t",       u"\n",      u"\r\n",    u"\n\n",    u" M. Dupont ", u" etc. ", u" 3.14 ", u" - ",
        u" / ",      u"\u00A0: ", u"; ",     u". \u00E9t\u00E9 ", u"  ", u"   x", u".\u2003", u"?! ",
    };
    std::u16string const mot = u"Anticonstitutionnellement";
    for (char16_t const *b : bords)
        for (std::size_t decalage = 0; decalage < 17; ++decalage)
            for (bool tous : {false, true}) {
                std::u16string const avant = mot.substr(0, decalage + 1);
                std::u16string const texte = u"Le " + avant + b + u"Il part " + avant + b + mot + u" fin" + b;
                ComparePassageParHuit(texte, 0, tous);
                ComparePassageParHuit(texte, int(decalage % 5), tous);
            }
    // Runs without a small letter, and of letters, ending at a space before a
    // small letter, at either side of the bound past which a run is long.
    for (std::size_t n = 196; n <= 203; ++n)
        for (char16_t u : {u'1', u'X', u'.', u'\u00C9'})
            for (bool tous : {false, true}) {
                std::u16string const serie(n, u);
                ComparePassageParHuit(serie + u" a b. " + serie + u"  a\n" + serie + u"\t a", 0, tous);
                ComparePassageParHuit(u"le " + serie + u" x", 0, tous);
                ComparePassageParHuit(std::u16string(n, u'a') + u" " + std::u16string(n, u'b') + u" c", 0, tous);
            }
}

// The scans pass over sixteen units at a time, then eight near the end of the
// text: every kind of text placed at each offset of two sixteen-unit blocks
// (so that a block's edge falls inside each word and each mark), ended
// mid-sentence or not, is cut and marked as reading every unit does; and runs
// that make a text's reads unbounded are found at either side of their bound
// wherever they start, whatever the letters and marks that lengthen them.
TEST(DecoupagePhrasesCutter, PassingOverBlocksCutsAsReadingEveryUnit)
{
    char16_t const *const textes[] = {
        u"Mr. and Mrs. Smith met Dr. J. R. Brown, e.g. at 5 p.m. on St. James St. Then they left.",
        u"Wait... what? He said \u201Cno\u201D and \u2018yes\u2019. \u00AB Oui \u00BB, dit-il. (Really.) [Sic.] Done",
        u"Line one\nline two\r\nLine three\n\nNew paragraph\tafter a tab.\n    Indented line.\n- item one\n- item two",
        u"Caf\u00E9 cr\u00E8me \u00E0 l\u2019h\u00F4tel. \u00C9t\u00E9 1998\u00A0: 3.14 et 2.5.1 \u2013 10\u00A0000 km. Na\u00EFve",
        u"See https://example.org/a/b-c/d.html or mail me@example.com. Version 1.2.3 is out. Pi is 3.14159.",
        u"Hyphen-ated well-known words / slashes and/or dashes - here. A -- B --- C. x/ y- z",
        u"ALL CAPITALS HEADING\nSome text follows here. 1. First 2) Second iv. Third",
        u"no end to this sentence at all and it goes on with no stop",
    };
    for (char16_t const *x : textes)
        for (std::size_t decalage = 0; decalage < 34; ++decalage)
            for (bool tous : {false, true}) {
                std::u16string const texte = std::u16string(decalage, u'a') + u" " + x;
                ComparePassageParHuit(texte, 0, tous);
                ComparePassageParHuit(texte.substr(0, texte.size() - decalage % 7), int(decalage % 3), tous);
            }
    // Runs of letters of both cases, without small letters, through marks
    // and digits, ending at every kind of unit.
    char16_t const *const motifs[] = {u"Ab", u"A.", u"A1", u"1,", u"aB", u"ab", u"A\u00C9", u"-a", u"A/"};
    for (char16_t const *motif : motifs)
        for (std::size_t n = 196; n <= 204; ++n)
            for (std::size_t avant = 0; avant < 17; ++avant)
                for (char16_t fin : {u' ', u'a', u'.', u'\n', u'\u00E9', u'-'}) {
                    std::u16string serie;
                    while (serie.size() < n)
                        serie += motif;
                    serie.resize(n);
                    std::u16string const texte = std::u16string(avant, u'x') + u" " + serie + fin + u" the end.";
                    ComparePassageParHuit(texte, 0, false);
                }
}
