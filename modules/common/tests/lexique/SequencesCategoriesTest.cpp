// The category-sequence counts: the writer's counts, the reader's checks on
// truncated and damaged files, the choice between readings, and the cutting of
// running text into tagged sentences over a small lexicon.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/SequencesCategories.h"

using namespace lexique;

namespace {

using E = Etiquette;

std::string Fichier(std::vector<std::vector<MasqueEtiquettes>> const &phrases, uint32_t unite = 16)
{
    EcrivainSequencesCategories ecrivain("fr", unite);
    for (auto const &p : phrases)
        ecrivain.AjoutePhrase(p);
    return ecrivain.Construis();
}

std::string Message(nbk::exceptions::Exception const &e)
{
    return QString(UniChaine(e.MessageComplet())).toStdString();
}

void Mets64(std::string &o, std::size_t position, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        o[position + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

std::size_t PositionCompte(std::string const &o, E a, E b, E c)
{
    uint64_t offset = 0;
    for (int i = 7; i >= 0; --i)
        offset = (offset << 8) | static_cast<unsigned char>(o[40 + std::size_t(i)]);
    return std::size_t(offset) + 8 * ((std::size_t(a) * kNbEtiquettes + std::size_t(b)) * kNbEtiquettes + std::size_t(c));
}

} // namespace

TEST(SequencesCategories, CompteLesTrigrammesEntreLesBornes)
{
    // "le chat dort": det nom verbe, twice; "il dort": once.
    std::vector<MasqueEtiquettes> const phrase = {Bit(E::Determinant), Bit(E::Nom), Bit(E::VerbeFini)};
    SequencesCategories const s(Fichier({phrase, phrase, {Bit(E::Pronom), Bit(E::VerbeFini)}, {}}));
    EXPECT_EQ(s.Langue(), "fr");
    EXPECT_EQ(s.NbPhrases(), 3u); // the empty sentence is passed over
    EXPECT_EQ(s.Unite(), 16u);
    EXPECT_EQ(s.Trigramme(E::Limite, E::Determinant, E::Nom), 32u);
    EXPECT_EQ(s.Trigramme(E::Determinant, E::Nom, E::VerbeFini), 32u);
    EXPECT_EQ(s.Trigramme(E::Nom, E::VerbeFini, E::Limite), 32u);
    EXPECT_EQ(s.Trigramme(E::Limite, E::Pronom, E::VerbeFini), 16u);
    EXPECT_EQ(s.Trigramme(E::Pronom, E::VerbeFini, E::Limite), 16u);
    EXPECT_EQ(s.Unigramme(E::VerbeFini), 48u);
    EXPECT_EQ(s.BigrammeDroite(E::VerbeFini, E::Limite), 48u);
    EXPECT_EQ(s.BigrammeGauche(E::Nom, E::VerbeFini), 32u);
    EXPECT_EQ(s.Total(), 8u * 16u);
    EXPECT_EQ(s.Trigramme(E(200), E::Nom, E::Nom), 0u);
}

TEST(SequencesCategories, UnMotAmbiguCompteSaPartPourChaqueLecture)
{
    // "la" as determiner or pronoun, "porte" as noun or verb: each trigram of
    // the middle word gets a quarter of an occurrence.
    SequencesCategories const s(Fichier({{Bit(E::Determinant) | Bit(E::Pronom), Bit(E::Nom) | Bit(E::VerbeFini)}}, 16));
    EXPECT_EQ(s.Trigramme(E::Limite, E::Determinant, E::Nom), 4u);
    EXPECT_EQ(s.Trigramme(E::Limite, E::Pronom, E::VerbeFini), 4u);
    EXPECT_EQ(s.Trigramme(E::Determinant, E::Nom, E::Limite), 4u);
    EXPECT_EQ(s.Unigramme(E::Nom), 8u);
    EXPECT_EQ(s.Total(), 32u);
    // A word with no tag, or with the bound's, counts as unknown.
    SequencesCategories const inconnu(Fichier({{0, Bit(E::Limite)}}));
    EXPECT_EQ(inconnu.Trigramme(E::Limite, E::Inconnu, E::Inconnu), 16u);
    EXPECT_EQ(inconnu.Unigramme(E::Limite), 0u);
}

TEST(SequencesCategories, RefuseUnFichierTronque)
{
    std::string const bon = Fichier({{Bit(E::Determinant), Bit(E::Nom)}});
    for (std::size_t n = 0; n < bon.size(); n += (n < 200 ? 1 : 997)) {
        EXPECT_THROW(SequencesCategories(std::string_view(bon).substr(0, n)), nbk::exceptions::TableNonValide)
            << "truncated at " << n;
    }
    EXPECT_THROW(SequencesCategories(bon + std::string(8, '\0')), nbk::exceptions::TableNonValide);
}

TEST(SequencesCategories, RefuseUnFichierAbime)
{
    std::string const bon = Fichier({{Bit(E::Determinant), Bit(E::Nom)}});
    std::size_t const compte = PositionCompte(bon, E::Limite, E::Determinant, E::Nom);
    struct Cas {
        char const *nom;
        std::size_t position;
        uint64_t valeur;
        int largeur;
        char const *raison;
    };
    Cas const cas[] = {
        {"magic", 0, 'X', 1, "not a category-sequence file"},
        {"version", 4, 2, 2, "unknown version"},
        {"language", 8, 'F', 1, "bad language"},
        {"tag count", 12, kNbEtiquettes + 1, 4, "tag count"},
        {"unit", 16, 0, 4, "unit of 0"},
        {"names' offset", 24, 72, 8, "tag names out of place"},
        {"names' length", 32, 10, 8, "tag names out of place"},
        {"a name", 64, 'L', 1, "tag names differ"},
        {"counts' offset", 40, 0, 8, "counts out of place"},
        {"total", 48, 1000, 8, "differs from the total"},
        {"total too small", 48, 1, 8, "exceed the total"},
        {"size", 56, 12, 8, "size"},
        {"a count", compte, 15, 8, "differs from the total"},
        {"a bound inside", PositionCompte(bon, E::Nom, E::Limite, E::Nom), 1, 8, "sentence bound in the middle"},
    };
    for (Cas const &c : cas) {
        std::string abime = bon;
        if (c.largeur == 8)
            Mets64(abime, c.position, c.valeur);
        else
            for (int i = 0; i < c.largeur; ++i)
                abime[c.position + std::size_t(i)] = char((c.valeur >> (8 * i)) & 0xFF);
        try {
            SequencesCategories const s(abime);
            ADD_FAILURE() << c.nom << ": accepted";
        } catch (nbk::exceptions::TableNonValide const &e) {
            EXPECT_NE(Message(e).find(c.raison), std::string::npos) << c.nom << ": " << Message(e);
        }
    }
    // A byte of the padding between the names and the counts.
    std::string abime = bon;
    std::size_t const finNoms = 64 + std::size_t(static_cast<unsigned char>(bon[32]));
    if (finNoms % 8 != 0) {
        abime[finNoms] = 'x';
        EXPECT_THROW(SequencesCategories{abime}, nbk::exceptions::TableNonValide);
    }
}

TEST(SequencesCategories, FichierAbsentOuIllisible)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    UniChemin const absent{UniChaine(dossier.filePath(QStringLiteral("absent.qsc")))};
    EXPECT_THROW(SequencesCategories{absent}, nbk::exceptions::OuvertureEchouee);
    QString const chemin = dossier.filePath(QStringLiteral("s.qsc"));
    std::string const bon = Fichier({{Bit(E::Pronom), Bit(E::VerbeFini)}});
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bon.data(), qint64(bon.size()));
    f.close();
    SequencesCategories const s{UniChemin(UniChaine(chemin))};
    EXPECT_EQ(s.Trigramme(E::Limite, E::Pronom, E::VerbeFini), 16u);
}

TEST(SequencesCategories, ChoisitLaLectureQueLesComptesRendentSure)
{
    // 30 "det nom verbe", 30 "pron verbe", 1 "det verbe": after a determiner
    // the noun, after a pronoun the verb.
    std::vector<std::vector<MasqueEtiquettes>> phrases;
    for (int i = 0; i < 30; ++i) {
        phrases.push_back({Bit(E::Determinant), Bit(E::Nom), Bit(E::VerbeFini)});
        phrases.push_back({Bit(E::Pronom), Bit(E::VerbeFini), Bit(E::Adverbe)});
    }
    phrases.push_back({Bit(E::Determinant), Bit(E::VerbeFini)});
    SequencesCategories const s(Fichier(phrases));
    MasqueEtiquettes const nomOuVerbe = Bit(E::Nom) | Bit(E::VerbeFini);
    struct Cas {
        char const *nom;
        MasqueEtiquettes gauche, droite;
        bool sure;
        E attendue;
    };
    Cas const cas[] = {
        {"after a determiner, before a verb", Bit(E::Determinant), Bit(E::VerbeFini), true, E::Nom},
        {"after a pronoun, before an adverb", Bit(E::Pronom), Bit(E::Adverbe), true, E::VerbeFini},
        {"after a determiner, nothing known after", Bit(E::Determinant), 0, true, E::Nom},
        // Either neighbour's tag may be one of two: no side wins.
        {"after a determiner or a pronoun", Bit(E::Determinant) | Bit(E::Pronom), 0, false, E::Limite},
        // Never met together: the bigrams decide, and they do not either.
        {"after an adverb", Bit(E::Adverbe), 0, false, E::Limite},
    };
    for (Cas const &c : cas) {
        E choisie = E::Limite;
        EXPECT_EQ(s.Choisis(c.gauche, nomOuVerbe, c.droite, choisie), c.sure) << c.nom;
        if (c.sure) {
            EXPECT_EQ(choisie, c.attendue) << c.nom;
        }
    }
    // Too few occurrences to be sure of anything.
    E choisie = E::Limite;
    EXPECT_FALSE(s.Choisis(Bit(E::Determinant), nomOuVerbe, Bit(E::VerbeFini), choisie, 0.9, 1000));
    // The bigrams decide where the trigram was never met: a determiner then
    // a noun or a verb before a right neighbour never met after either.
    EXPECT_TRUE(s.Choisis(Bit(E::Determinant), nomOuVerbe, Bit(E::Adjectif), choisie, 0.9, 10));
    EXPECT_EQ(choisie, E::Nom);
    // Before an adverb the bigrams pull both ways: the verb is met there, the
    // noun after the determiner.
    EXPECT_FALSE(s.Choisis(Bit(E::Determinant), nomOuVerbe, Bit(E::Adverbe), choisie));
    EXPECT_FALSE(s.Choisis(Bit(E::Determinant), 0, 0, choisie));
}

TEST(SequencesCategories, LaReestimationPartageUnMotAmbiguSelonSesVoisins)
{
    // Sure sentences say a determiner comes before a noun; in the ambiguous
    // "la porte", its first share of a quarter for each pair moves to the
    // determiner and the noun.
    EcrivainSequencesCategories uniforme("fr", 16);
    EcrivainSequencesCategories reestime("fr", 16);
    reestime.MetsReestimations(2);
    std::vector<MasqueEtiquettes> const sure = {Bit(E::Determinant), Bit(E::Nom), Bit(E::VerbeFini)};
    std::vector<MasqueEtiquettes> const ambigue = {Bit(E::Determinant) | Bit(E::Pronom),
                                                   Bit(E::Nom) | Bit(E::VerbeFini), Bit(E::VerbeFini)};
    for (EcrivainSequencesCategories *e : {&uniforme, &reestime}) {
        for (int i = 0; i < 20; ++i)
            e->AjoutePhrase(sure);
        e->AjoutePhrase(ambigue);
    }
    SequencesCategories const avant(uniforme.Construis());
    SequencesCategories const apres(reestime.Construis());
    EXPECT_EQ(avant.Trigramme(E::Determinant, E::VerbeFini, E::VerbeFini), 4u);
    EXPECT_LT(apres.Trigramme(E::Determinant, E::VerbeFini, E::VerbeFini), 2u);
    EXPECT_GT(apres.Trigramme(E::Determinant, E::Nom, E::VerbeFini), avant.Trigramme(E::Determinant, E::Nom, E::VerbeFini));
    // A sentence's weight is kept: each of its words still counts one.
    EXPECT_NEAR(double(apres.Total()), double(avant.Total()), 4.0);
    EXPECT_EQ(apres.NbPhrases(), avant.NbPhrases());
    // The pronoun's share of the opening "la" goes too.
    EXPECT_EQ(avant.Trigramme(E::Limite, E::Pronom, E::VerbeFini), 4u);
    EXPECT_LT(apres.Trigramme(E::Limite, E::Pronom, E::VerbeFini), 2u);
}

TEST(SequencesCategories, ImprobablesSontLesLecturesPresqueJamaisVuesEntreLesVoisins)
{
    // 40 "det nom aux", 1 "pron verbe aux", 40 "pron verbe det": a verb is
    // improbable before an auxiliary, not before a determiner.
    std::vector<std::vector<MasqueEtiquettes>> phrases;
    for (int i = 0; i < 40; ++i) {
        phrases.push_back({Bit(E::Determinant), Bit(E::Nom), Bit(E::AuxFini)});
        phrases.push_back({Bit(E::Pronom), Bit(E::VerbeFini), Bit(E::Determinant)});
    }
    phrases.push_back({Bit(E::Pronom), Bit(E::VerbeFini), Bit(E::AuxFini)});
    SequencesCategories const s(Fichier(phrases));
    MasqueEtiquettes const nomOuVerbe = Bit(E::Nom) | Bit(E::VerbeFini);
    MasqueEtiquettes const detOuPron = Bit(E::Determinant) | Bit(E::Pronom);
    struct Cas {
        char const *nom;
        MasqueEtiquettes droite;
        uint64_t minimum;
        MasqueEtiquettes attendus;
    };
    Cas const cas[] = {
        {"before an auxiliary", Bit(E::AuxFini), 20, Bit(E::VerbeFini)},
        {"before a determiner", Bit(E::Determinant), 20, Bit(E::Nom)},
        {"anything after: both met", 0, 20, 0},
        {"too few occurrences", Bit(E::AuxFini), 1000, 0},
        {"never met", Bit(E::Adverbe), 1, 0},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(s.Improbables(detOuPron, nomOuVerbe, c.droite, 0.05, c.minimum), c.attendus) << c.nom;
    // A single candidate is never improbable, nor are candidates all unseen.
    EXPECT_EQ(s.Improbables(detOuPron, Bit(E::VerbeFini), Bit(E::AuxFini), 0.05, 20), 0u);
    EXPECT_EQ(s.Improbables(detOuPron, 0, Bit(E::AuxFini)), 0u);
}

TEST(SequencesCategories, DecoupeLeTexteEnPhrasesEtiquetees)
{
    EcrivainLexique ecrivain("fr");
    for (auto &e : LisTexteFormes("le\tle\tdet\tm sg\t*\nle\tle\tpron\tm sg\t*\nl'\tle\tdet\tepi sg\t*\n"
                                  "chat\tchat\tnom\tm sg\t*\ndort\tdormir\tverbe\tipre 3 sg\t*\n"
                                  "dormi\tdormir\tverbe\tppa m sg\t*\nil\til\tpron\tm sg\t*\n"
                                  "a\tavoir\taux\tipre 3 sg\t*\nhomme\thomme\tnom\tm sg\t*\n"
                                  "aujourd'hui\taujourd'hui\tadv\t\t*\n",
                                  "essai.tsv"))
        ecrivain.Ajoute(std::move(e));
    nbk::TamponMemoire t = ecrivain.Construis();
    Lexique const lex(&t);
    DecoupeurPhrases decoupeur(lex);
    std::vector<std::vector<MasqueEtiquettes>> phrases;
    decoupeur.Decoupe(u"Le chat dort. L\u2019homme, aujourd'hui, a-t-il dormi ? 42 zorglubs\n\nil dort",
                      [&](std::vector<MasqueEtiquettes> const &p) { phrases.push_back(p); });
    MasqueEtiquettes const le = Bit(E::Determinant) | Bit(E::Pronom);
    std::vector<std::vector<MasqueEtiquettes>> const attendues = {
        {le, Bit(E::Nom), Bit(E::VerbeFini)},
        {Bit(E::Determinant), Bit(E::Nom), Bit(E::Ponctuation), Bit(E::Adverbe), Bit(E::Ponctuation), Bit(E::AuxFini),
         Bit(E::Pronom), Bit(E::VerbeParticipePasse)},
        {Bit(E::Numeral), Bit(E::Inconnu)},
        {Bit(E::Pronom), Bit(E::VerbeFini)},
    };
    EXPECT_EQ(phrases, attendues);
    // Texts without words, or of lone surrogates and signs only, give nothing.
    phrases.clear();
    std::u16string bizarre = u"... ?! \n\n";
    bizarre += char16_t(0xD800);
    decoupeur.Decoupe(bizarre, [&](std::vector<MasqueEtiquettes> const &p) { phrases.push_back(p); });
    decoupeur.Decoupe(u"", [&](std::vector<MasqueEtiquettes> const &p) { phrases.push_back(p); });
    EXPECT_TRUE(phrases.empty());
}

TEST(SequencesCategories, NomsDesEtiquettes)
{
    EXPECT_EQ(NomEtiquette(E::VerbeFini), "verbe-fini");
    EXPECT_EQ(NomEtiquette(E::Autre), "autre");
    EXPECT_EQ(NomEtiquette(E(kNbEtiquettes)), "");
    Lexique::Lecture l;
    l.categorie = Categorie::Verbe;
    l.traits = traits::kParticipePasse | traits::kMasculin;
    EXPECT_EQ(EtiquetteDeLecture(l), E::VerbeParticipePasse);
    l.categorie = Categorie::Auxiliaire;
    l.traits = traits::kInfinitif;
    EXPECT_EQ(EtiquetteDeLecture(l), E::AuxInfinitif);
    EXPECT_EQ(EtiquettesDeLectures({}), Bit(E::Inconnu));
}
