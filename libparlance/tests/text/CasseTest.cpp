/*
 * Checks how the letter case of a text is reduced to a small numeric code while the text is
 * lowercased, and how that code, or a model text, puts the case back. Tables of rows run through
 * the helpers Minuscule, Restaure and Porte, which choose a string class or raw units and return
 * plain UTF-16 text, so one row serves several entry points. The codes tie the tests together: 3,
 * obtained from "Charles de Gaulle", is also what the restoring test feeds in, so a code's meaning
 * has to change on both sides at once. The last tests cover predicates, separators, aliasing and
 * single-character edits.
 */
#include "libparlance/text/CasseChaines.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/tests/text/TroisFormes.h"

using namespace trois_formes;

namespace {

// Lowercases through one form; returns the code and the lowercased text.
unsigned char Minuscule(Forme forme, std::u16string const &texte, std::u16string &sortie)
{
    switch (forme) {
    case Forme::kChaineN: {
        // Starting from "reste" shows that the target is replaced: an empty input must leave it
        // empty, not with its old content.
        nbk::ChaineN m(u"reste");
        unsigned char const code = MinusculiseChaine(nbk::ChaineN(texte), m);
        // The overload without a target has to classify exactly as the one that also writes the
        // lowercased text.
        EXPECT_EQ(code, MinusculiseChaine(nbk::ChaineN(texte)));
        sortie = Texte(m);
        return code;
    }
    case Forme::kUniChaine: {
        UniChaine m(u"reste");
        unsigned char const code = MinusculiseUniChaine(UniChaine(texte), m);
        sortie = Texte(m);
        return code;
    }
    default: {
        Tampon entree(texte);
        // The buffer has the length of the input and is filled with '#', so a unit the routine
        // fails to write shows up in the comparison.
        Tampon dest(std::u16string(texte.size(), u'#'));
        unsigned char const code = MinusculiseChaine(texte.empty() ? nullptr : entree.debut(),
                                                     texte.empty() ? nullptr : dest.debut(), entree.n());
        sortie = dest.Texte();
        return code;
    }
    }
}

TEST(CasseChaines, ClassificationInEveryForm)
{
    // The code describes a pattern of words: 1 has no capital, 2 is all capitals, 6 has only the
    // first letter raised, 0 raises each word, and 3, 5 and 7 leave the second, third or first
    // word small. Anything else is 4: "Le Roi Des rois" fits no pattern because its fourth word is
    // small. A lone capital gives 6, not 2, and so does "L'", yet "3M" gives 2. A trailing
    // unpaired surrogate is copied unchanged, but turns "A" from 6 into 2.
    struct Cas {
        char const *nom;
        std::u16string texte;
        unsigned char code;
        std::u16string minuscule;
    } const kCas[] = {
        {"capitaleInitiale", u"Paris", 6, u"paris"},
        {"toutEnCapitales", u"PARIS", 2, u"paris"},
        {"elisionSeule", u"L'", 6, u"l'"},
        {"capitaleSeule", u"A", 6, u"a"},
        {"minuscules", u"paris", 1, u"paris"},
        {"vide", u"", 1, u""},
        {"chiffreEtCapitale", u"3M", 2, u"3m"},
        {"deuxMotsCapitalises", u"Jean Paul", 0, u"jean paul"},
        {"particule", u"Charles de Gaulle", 3, u"charles de gaulle"},
        {"troisiemeMotEnMinuscules", u"Saint Jean de Luz", 5, u"saint jean de luz"},
        {"premierMotEnMinuscules", u"van Beethoven", 7, u"van beethoven"},
        {"capitaleAuMilieu", u"iPhone", 4, u"iphone"},
        {"irregulier", u"jean paul Sartre", 4, u"jean paul sartre"},
        {"uneSeuleCapitale", u"Jean paul sartre", 6, u"jean paul sartre"},
        {"unCaractereMinuscule", u"a", 1, u"a"},
        {"accents", u"ÉLÈVE", 2, u"élève"},
        {"surrogatEnFin", u"A\xD83D", 2, u"a\xD83D"},
        {"surrogatApresMinuscule", u"Ab\xD83D", 6, u"ab\xD83D"},
        {"quatriemeMotSansCapitale", u"Le Roi Des rois", 4, u"le roi des rois"},
    };
    for (Cas const &c : kCas) {
        PourChaqueForme(c.nom, [&](Forme forme) {
            std::u16string sortie;
            EXPECT_EQ(Minuscule(forme, c.texte, sortie), c.code);
            if (forme == Forme::kPointeur && c.texte.empty())
                EXPECT_EQ(sortie, u"");
            else
                EXPECT_EQ(sortie, c.minuscule);
        });
    }
}

TEST(CasseChaines, PointerFormWritesOneZeroForNoInput)
{
    // The claimed length of 3 exceeds this two-unit buffer, so with a null text the routine must
    // ignore the length and write a single zero. The 'y' checked further down proves that neither
    // call went past the first unit.
    char16_t sortie[2] = {u'x', u'y'};
    EXPECT_EQ(MinusculiseChaine(nullptr, sortie, 3), 1);
    EXPECT_EQ(sortie[0], 0);
    sortie[0] = u'x';
    char16_t const texte[] = {u'A'};
    EXPECT_EQ(MinusculiseChaine(texte, sortie, 0), 1);
    EXPECT_EQ(sortie[0], 0);
    EXPECT_EQ(sortie[1], u'y');
    // A null destination asks for the code alone; the lone 'A' still classifies as 6.
    EXPECT_EQ(MinusculiseChaine(texte, nullptr, 1), 6);
}

// Applies a code through the two string forms (the pointer form has no code restore).
std::u16string Restaure(Forme forme, std::u16string const &texte, unsigned char code)
{
    // Source and target are separate objects here, so an empty source can be seen to leave the
    // target at "intact".
    if (forme == Forme::kChaineN) {
        nbk::ChaineN c(u"intact");
        DeMinusculiseChaineSelonCode(nbk::ChaineN(texte), c, code);
        return Texte(c);
    }
    UniChaine u(texte);
    // Source and target are the same object, which the routine has to allow. No separate target
    // exists to stay intact, so the empty row is answered with the literal instead.
    DeMinusculiseUniChaineSelonCode(u, u, code);
    return texte.empty() ? u"intact" : Texte(u);
}

TEST(CasseChaines, RestoringACode)
{
    // Code 4 only says that the case was irregular, not where the capitals stood, so "iphone"
    // stays as it is. Code 9 raises the first letter alone, giving the same result as 6 on such a
    // text.
    struct Cas {
        char const *nom;
        std::u16string texte;
        unsigned char code;
        std::u16string attendu;
    } const kCas[] = {
        {"particule", u"charles de gaulle", 3, u"Charles de Gaulle"},
        {"chaqueMot", u"charles de gaulle", 0, u"Charles De Gaulle"},
        {"capitales", u"charles de gaulle", 2, u"CHARLES DE GAULLE"},
        {"premierMotMinuscule", u"van beethoven", 7, u"van Beethoven"},
        {"premiereEnPlus", u"charles de gaulle", 9, u"Charles de gaulle"},
        {"troisiemeMot", u"saint jean de luz", 5, u"Saint Jean de Luz"},
        {"irregulierInchange", u"iphone", 4, u"iphone"},
        {"premiere", u"paris", 6, u"Paris"},
        {"unCaractere", u"a", 2, u"A"},
        {"videLaisseLaCible", u"", 2, u"intact"},
    };
    for (Cas const &c : kCas) {
        for (Forme forme : {Forme::kChaineN, Forme::kUniChaine}) {
            SCOPED_TRACE(std::string(c.nom) + " / " + Nom(forme));
            EXPECT_EQ(Restaure(forme, c.texte, c.code), c.attendu);
        }
    }
}

// Carries the model's case through one of the three routines.
enum class Transfert { kTransfertCasse, kUniformiseCasse, kSelonChaine };

std::u16string Porte(Transfert t, std::u16string const &modele, std::u16string const &cible)
{
    switch (t) {
    case Transfert::kTransfertCasse: {
        nbk::ChaineN c(cible);
        TransfertCasse(nbk::ChaineN(modele), c);
        return Texte(c);
    }
    case Transfert::kUniformiseCasse: {
        UniChaine c(cible);
        UniformiseCasse(UniChaine(modele), c);
        return Texte(c);
    }
    default: {
        // This form edits the target's units in place within c.n(), so the text keeps its length;
        // the model is passed with its own length.
        Tampon m(modele), c(cible);
        DeMinusculiseChaineSelonChaine(m.debut(), m.n(), c.debut(), c.n());
        return c.Texte();
    }
    }
}

TEST(CasseChaines, TransferFromAModel)
{
    // The three routines part on two rows. With "PARIS" as model, TransfertCasse raises only the
    // first word of "saint denis", while the others raise both. With "McDonald", the first two
    // copy the irregular case onto a word equal to it but for case, while the pointer form leaves
    // it small. "macdonald" is spelled differently, so nothing is copied at all.
    struct Cas {
        char const *nom;
        std::u16string modele, cible;
        std::u16string transfert, uniformise, selonChaine;
    } const kCas[] = {
        {"motParMot", u"Jean-Paul", u"jean-pierre", u"Jean-Pierre", u"Jean-Pierre", u"Jean-Pierre"},
        {"motUniqueEnCapitales", u"PARIS", u"saint denis", u"SAINT denis", u"SAINT DENIS", u"SAINT DENIS"},
        {"irregulierEgalSansCasse", u"McDonald", u"mcdonald restaurant", u"McDonald restaurant",
         u"McDonald restaurant", u"mcdonald restaurant"},
        {"irregulierDifferent", u"McDonald", u"macdonald", u"macdonald", u"macdonald", u"macdonald"},
        {"modeleVide", u"", u"paris", u"paris", u"paris", u"paris"},
        {"cibleVide", u"PARIS", u"", u"", u"", u""},
        {"plusDeMotsDansLeModele", u"Jean de la Fontaine", u"jean fontaine", u"Jean Fontaine", u"Jean Fontaine",
         u"Jean Fontaine"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Porte(Transfert::kTransfertCasse, c.modele, c.cible), c.transfert);
        EXPECT_EQ(Porte(Transfert::kUniformiseCasse, c.modele, c.cible), c.uniformise);
        EXPECT_EQ(Porte(Transfert::kSelonChaine, c.modele, c.cible), c.selonChaine);
    }
}

TEST(CasseChaines, CodeRelations)
{
    // The relation is not symmetric: 6 accepts 1, but 1 does not accept 6, so the order of the
    // arguments matters.
    EXPECT_TRUE(CasseCompatible(6, 1));
    EXPECT_FALSE(CasseCompatible(1, 6));
    EXPECT_TRUE(CasseCompatible(9, 3));
    EXPECT_TRUE(CasseCompatible(0, 1));
    EXPECT_TRUE(CasseCompatible(2, 4));
    EXPECT_FALSE(CasseCompatible(3, 0));
    unsigned char a = 0, b = 0;
    DecontracteCasse(2, &a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    // One code is split into a code for each of two parts. Capitals throughout give 2 and 2, an
    // initial capital goes to the first part alone (6 and 1), and 0 gives 1 and 1. Both outputs
    // are overwritten on each call, since they still hold the previous values.
    DecontracteCasse(6, &a, &b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 1);
    DecontracteCasse(0, &a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(CasseChaines, PredicatesAndAdjusters)
{
    using namespace chaineling;
    // An acronym needs at least one point or a second capital: "A." qualifies and "A" does not,
    // while the doubled point in "U..S" rules it out. Texts without letters, such as "123" or the
    // empty one, fail all five predicates, so "only capitals" is not true by default.
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool acronyme, majuscules, minuscules, melangee, contientMaj;
    } const kCas[] = {
        {"sigle", u"ONU", true, true, false, false, true},
        {"sigleAPoints", u"U.S.A.", true, true, false, false, true},
        {"sigleSansPointFinal", u"U.S", true, true, false, false, true},
        {"lettrePoint", u"A.", true, true, false, false, true},
        {"lettreSeule", u"A", false, true, false, false, true},
        {"nomPropre", u"Onu", false, false, false, true, true},
        {"pointsDoubles", u"U..S", false, true, false, false, true},
        {"vide", u"", false, false, false, false, false},
        {"chiffres", u"123", false, false, false, false, false},
        {"minuscules", u"été", false, false, true, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN const s(c.texte);
        EXPECT_EQ(EstAcronyme(s), c.acronyme);
        EXPECT_EQ(ASlmtDesMajuscules(s), c.majuscules);
        EXPECT_EQ(ASlmtDesMinuscules(s), c.minuscules);
        EXPECT_EQ(AUneCasseMelangee(s), c.melangee);
        EXPECT_EQ(ChaineContientMajuscule(s), c.contientMaj);
    }
    // The apostrophe splits words, so "ONU" is judged apart from "l'" and kept, whereas the "L" of
    // "L'Homme" is a lone letter, hence no acronym, and is lowered.
    EXPECT_EQ(Texte(MinusculiseSaufAcronymes(nbk::ChaineN(u"Le Grand-Duc de l'ONU"))), u"le grand-duc de l'ONU");
    EXPECT_EQ(Texte(MinusculiseSaufAcronymes(nbk::ChaineN(u"L'Homme"))), u"l'homme");
    // The non-breaking hyphen U+2011 comes back as a plain '-', so this routine can change more
    // than case.
    EXPECT_EQ(Texte(MinusculiseSaufAcronymes(nbk::ChaineN(u"Grand\u2011Duc"))), u"grand-duc");
    EXPECT_EQ(Texte(MinusculiseSaufAcronymes(nbk::ChaineN(u""))), u"");

    // The correction takes on the case of the word it replaces, unless the two differ only in
    // case: "paris" for "PARIS" then stays small. A single "A" counts as an initial capital, so
    // "an" becomes "An" and not "AN".
    struct Correction {
        char const *nom;
        std::u16string correction, remplace, attendu;
    } const kCorrections[] = {
        {"capitaleInitiale", u"paris", u"Pari", u"Paris"},
        {"toutEnCapitales", u"paris", u"PARI", u"PARIS"},
        {"minuscule", u"paris", u"pari", u"paris"},
        {"egalSansCasse", u"paris", u"PARIS", u"paris"},
        {"uneSeuleCapitale", u"an", u"A", u"An"},
        {"deuxCapitales", u"a", u"AN", u"A"},
    };
    for (Correction const &c : kCorrections) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN correction(c.correction);
        AjusteCasseDansCorrection(correction, nbk::ChaineN(c.remplace));
        EXPECT_EQ(Texte(correction), c.attendu);
    }
    struct Separateurs {
        std::u16string texte, majuscules;
    };
    // After a separator the next character changes and is no separator
    // itself; a tab is no blank.
    Separateurs const separateurs[] = {
        {u"saint-jean d'angély", u"Saint-Jean D'Angély"},
        {u"saint-jean-de-luz", u"Saint-Jean-De-Luz"},
        {u"l'abbé l’été", u"L'Abbé L’Été"},
        {u"a  b", u"A  b"},
        {u"a	b", u"A	b"},
        {u"a–b—c‑d´e f", u"A–B—C‑D´E F"},
        {u"a‐b", u"A‐b"},
        {u"fin-", u"Fin-"},
        {u"-x", u"-X"},
        {u"", u""},
    };
    for (Separateurs const &c : separateurs) {
        nbk::ChaineN s(c.texte);
        // The returned reference must be the argument itself, which allows calls to be chained
        // without a copy.
        EXPECT_EQ(&MajusculiseDebutEtApresSep(s), &s);
        EXPECT_EQ(Texte(s), c.majuscules);
    }
    // The lowering twin follows the same separator rule, which is why the V after two blanks keeps
    // its capital.
    nbk::ChaineN s(u"Saint-Jean D'Angély  Ville");
    EXPECT_EQ(Texte(MinusculiseDebutEtApresSep(s)), u"saint-jean d'angély  Ville");
}

TEST(CasseChaines, SameObjectInAndOut)
{
    nbk::ChaineN s(u"Charles de Gaulle");
    // With one object as source and target, the code must come from the original letters before
    // they are overwritten; otherwise it would be 1 instead of 3.
    unsigned char const code = MinusculiseChaine(s, s);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(Texte(s), u"charles de gaulle");
    DeMinusculiseChaineSelonCode(s, s, code);
    EXPECT_EQ(Texte(s), u"Charles de Gaulle");
    UniChaine u(u"PARIS");
    EXPECT_EQ(MinusculiseUniChaine(u, u), 2);
    EXPECT_EQ(Texte(u), u"paris");
    nbk::ChaineN partage(u"une chaîne assez longue pour un bloc partagé");
    // Writing into one string must not reach a copy made earlier, even where both share one block
    // of storage.
    nbk::ChaineN const copie(partage);
    MinusculiseChaine(nbk::ChaineN(u"UNE"), partage);
    EXPECT_EQ(Texte(copie), u"une chaîne assez longue pour un bloc partagé");
}

TEST(CasseChaines, SingleCharacterAndWholeStringEdits)
{
    nbk::ChaineN s(u"été");
    MajusculiseCar(s, 2);
    EXPECT_EQ(Texte(s), u"étÉ");
    // Index 2 is the last of three characters; 3, one past the end, throws rather than being
    // ignored.
    EXPECT_THROW(MajusculiseCar(s, 3), nbk::exceptions::IndexHorsBorne);
    nbk::ChaineN t(u"ÉTé 1");
    MinusculiseChSlmtMaj(t);
    EXPECT_EQ(Texte(t), u"été 1");
    // The folding goes beyond accents: the stroke of Ø and the ordinal sign º are reduced to a
    // plain o as well.
    nbk::ChaineN u(u"ØÇÑº");
    MinusculiseOteTrematTildeAccentChaine(u);
    EXPECT_EQ(Texte(u), u"ocno");
}

} // namespace
