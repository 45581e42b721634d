// The modules' main-dictionary search over the real staged lexicons: each kind
// of search under its options, the forms' lexicon information, limits, the
// interruption delegate and the time limit, the near words of common typing
// errors, searches from several threads, and damaged data files.

#include "modules/common/recherche/RechercheDicoLexique.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace {

using recherche::FormeDicoLexique;
using recherche::RechercheDicoLexique;
using Options = rdico::InterfaceRechercheDico::TableOptions;
using Textes = std::set<std::u16string>;

QString DossierLangue(eLangue langue)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    QString const racine = stage != nullptr ? QString::fromUtf8(stage) : QString();
    return racine + (langue == eLangue::Francais ? "/LingFR" : "/LingEN");
}

// One search per language for the whole program: opening a real lexicon checks
// its whole graph.
RechercheDicoLexique &Dico(eLangue langue)
{
    static auto const fr = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Francais)),
                                                                     eLangue::Francais);
    static auto const en = RechercheDicoLexique::OuvreDossierLangue(UniChemin(DossierLangue(eLangue::Anglais)),
                                                                     eLangue::Anglais);
    return langue == eLangue::Francais ? *fr : *en;
}

enum class Genre { Mots, Commencant, Joker, Anagrammes };

// Option bits of the tables: 1 case, 2 accents, 4 no proper nouns, 8 canonical
// forms only, 16 near words, 32 time limit.
Options Opts(unsigned bits, uint64_t maximum = 0)
{
    Options o;
    std::pair<unsigned, UniChaine const *> const cles[] = {
        {1, &rdico::MalgrayCasse},           {2, &rdico::MalgrayAccent},    {4, &rdico::NePasInclureNomsPropres},
        {8, &rdico::SlmtFormeCanonique},     {16, &rdico::AvecRecuperation}, {32, &rdico::LimiteTemps}};
    for (auto const &[bit, cle] : cles)
        if (bits & bit)
            o[*cle] = 1;
    if (maximum != 0)
        o[rdico::MaxMotsATrouver] = maximum;
    return o;
}

rdico::ListeInfoFormes Cherche(eLangue langue, Genre genre, std::u16string_view texte, Options const &o,
                               rdico::DelegueInterruptionRecherche *delegue = nullptr)
{
    rdico::ListeInfoFormes r;
    nbk::ChaineN const t(texte);
    RechercheDicoLexique &d = Dico(langue);
    if (genre == Genre::Mots)
        d.DonneMots(t, o, r, delegue);
    else if (genre == Genre::Commencant)
        d.DonneMotsCommencant(t, o, r, delegue);
    else if (genre == Genre::Joker)
        d.DonneMotsAvecJoker(t, o, r, delegue);
    else
        d.DonneMotsAnagrammes(t, o, r, delegue);
    return r;
}

FormeDicoLexique const &Forme(std::shared_ptr<rdico::InfoFormeDico> const &f)
{
    return dynamic_cast<FormeDicoLexique const &>(*f);
}

Textes TextesDe(rdico::ListeInfoFormes const &formes)
{
    Textes t;
    for (std::size_t i = 0; i < formes.Taille(); ++i)
        t.insert(std::u16string(formes[i]->DonneChaine().Prete()));
    return t;
}

// The distinct spellings in result order.
std::vector<std::u16string> Rangs(rdico::ListeInfoFormes const &formes)
{
    std::vector<std::u16string> v;
    for (std::size_t i = 0; i < formes.Taille(); ++i) {
        std::u16string const t(formes[i]->DonneChaine().Prete());
        if (std::find(v.begin(), v.end(), t) == v.end())
            v.push_back(t);
    }
    return v;
}

class Arret : public rdico::DelegueInterruptionRecherche {
public:
    // Lets n questions pass, then asks to stop.
    explicit Arret(int n_) : n(n_) {}
    bool DoitInterrompre() override { return n-- <= 0; }
    bool EstInterrompuParLUtilisateur() override { return false; }

private:
    int n;
};

TEST(RechercheDicoLexiqueGenres, EachKindOfSearchUnderItsOptions)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        Genre genre;
        char16_t const *texte;
        unsigned options;
        Textes contient;
        Textes exclut;
    } const kCas[] = {
        {"exact", eLangue::Francais, Genre::Mots, u"maison", 0, {u"maison"}, {u"maisons"}},
        {"casse refusée", eLangue::Francais, Genre::Mots, u"MAISON", 0, {}, {u"maison"}},
        {"casse admise", eLangue::Francais, Genre::Mots, u"MAISON", 1, {u"maison"}, {}},
        {"accents refusés", eLangue::Francais, Genre::Mots, u"ecole", 0, {}, {u"école"}},
        {"accents admis", eLangue::Francais, Genre::Mots, u"ecole", 2, {u"école"}, {}},
        {"exact anglais", eLangue::Anglais, Genre::Mots, u"house", 0, {u"house"}, {u"houses"}},
        {"préfixe", eLangue::Francais, Genre::Commencant, u"maiso", 0, {u"maison", u"maisons"}, {u"mais"}},
        {"préfixe anglais", eLangue::Anglais, Genre::Commencant, u"keyb", 0, {u"keyboard"}, {u"key"}},
        {"joker", eLangue::Francais, Genre::Joker, u"ch?en", 0, {u"chien"}, {u"chienne"}},
        {"joker étoile", eLangue::Anglais, Genre::Joker, u"hous*", 0, {u"house", u"houses"}, {u"horse"}},
        {"anagramme", eLangue::Francais, Genre::Anagrammes, u"niche", 0, {u"chien", u"niche"}, {u"chienne"}},
        {"anagramme anglais", eLangue::Anglais, Genre::Anagrammes, u"listen", 0, {u"silent", u"listen"}, {}},
        {"sans noms propres", eLangue::Francais, Genre::Mots, u"Paris", 4, {}, {u"Paris"}},
        {"avec noms propres", eLangue::Francais, Genre::Mots, u"Paris", 0, {u"Paris"}, {}},
        {"formes canoniques", eLangue::Francais, Genre::Commencant, u"cheva", 8, {u"cheval"}, {u"chevaux"}},
        {"pas de proches sans l'option", eLangue::Francais, Genre::Mots, u"maisonn", 0, {}, {u"maison"}},
        {"proches", eLangue::Francais, Genre::Mots, u"maisonn", 16, {u"maison"}, {}},
        {"rien pour un texte vide", eLangue::Anglais, Genre::Mots, u"", 16, {}, {u"a"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Textes const trouves = TextesDe(Cherche(c.langue, c.genre, c.texte, Opts(c.options)));
        for (auto const &t : c.contient)
            EXPECT_TRUE(trouves.count(t)) << std::string(QString::fromStdU16String(t).toUtf8());
        for (auto const &t : c.exclut)
            EXPECT_FALSE(trouves.count(t)) << std::string(QString::fromStdU16String(t).toUtf8());
    }
}

TEST(RechercheDicoLexiqueFormes, TheFormsCarryTheLexiconsInformation)
{
    auto const chevaux = Cherche(eLangue::Francais, Genre::Mots, u"chevaux", Opts(0));
    ASSERT_FALSE(chevaux.EstVide());
    bool nom = false;
    for (std::size_t i = 0; i < chevaux.Taille(); ++i) {
        FormeDicoLexique const &f = Forme(chevaux[i]);
        EXPECT_EQ(f.DonneRangCorrespondance(), 0);
        EXPECT_FALSE(f.EstApprochee());
        EXPECT_EQ(f.IdentDico(), nbk::ChaineN(u"FR"));
        if (f.Categorie() == lexique::Categorie::Nom) {
            nom = true;
            EXPECT_EQ(f.Lemme(), nbk::ChaineN(u"cheval"));
            EXPECT_EQ(f.DonneForme(), nbk::ChaineN(u"cheval"));
            EXPECT_TRUE(f.Traits() & lexique::traits::kPluriel);
            EXPECT_EQ(f.Freq(), f.ClasseFrequence());
            // The inflection list ends with its end mark.
            unsigned char const *fl = f.DonneNosFlexions();
            int n = 0;
            while (fl[4 * n] != 0xFF && n < 40)
                ++n;
            EXPECT_GT(n, 0);
        }
    }
    EXPECT_TRUE(nom);
    // Frequent words have a frequency class, the most frequent the highest.
    auto const fichier = Cherche(eLangue::Francais, Genre::Mots, u"fichier", Opts(0));
    ASSERT_FALSE(fichier.EstVide());
    EXPECT_GT(Forme(fichier[0]).ClasseFrequence(), 0);
    auto const the = Cherche(eLangue::Anglais, Genre::Mots, u"the", Opts(0));
    ASSERT_FALSE(the.EstVide());
    EXPECT_EQ(Forme(the[0]).ClasseFrequence(), 15);
    // A spelling of one region only says so.
    auto const color = Cherche(eLangue::Anglais, Genre::Mots, u"color", Opts(0));
    ASSERT_FALSE(color.EstVide());
    EXPECT_EQ(Forme(color[0]).Region(), lexique::Region::US);
    EXPECT_EQ(Dico(eLangue::Anglais).DonneIdentDico(), nbk::ChaineN(u"EN"));
    EXPECT_EQ(Dico(eLangue::Anglais).DonneMasqueLangues(), 4u);
    EXPECT_EQ(Dico(eLangue::Francais).DonneMasqueLangues(), 2u);
    // A word number names the dictionary entry: it leads back to the entry's
    // forms, its own first; the form number stays the automaton's.
    nbk::ListeT<unsigned int> nos;
    nos.Ajoute(chevaux[0]->DonneNoMot());
    nos.Ajoute(0);
    nbk::ListeT<rdico::ListeInfoFormes> parNo;
    Dico(eLangue::Francais).DonneMotPourNos(nos, parNo, nullptr, nullptr);
    ASSERT_EQ(parNo.Taille(), 2u);
    EXPECT_EQ(TextesDe(parNo[0]), (Textes{u"cheval", u"chevaux"}));
    EXPECT_TRUE(parNo[1].EstVide());
    EXPECT_NE(chevaux[0]->NoForme(), parNo[0][0]->NoForme());
    // "être" the noun and "être" the verb are two entries, each with its forms.
    auto const etre = Cherche(eLangue::Francais, Genre::Mots, u"être", Opts(0));
    std::set<unsigned int> entreesEtre;
    for (std::size_t i = 0; i < etre.Taille(); ++i)
        entreesEtre.insert(etre[i]->DonneNoMot());
    EXPECT_GE(entreesEtre.size(), 2u);
    for (unsigned int no : entreesEtre) {
        nbk::ListeT<unsigned int> un;
        un.Ajoute(no);
        nbk::ListeT<rdico::ListeInfoFormes> formes;
        Dico(eLangue::Francais).DonneMotPourNos(un, formes, nullptr, nullptr);
        ASSERT_EQ(formes.Taille(), 1u);
        ASSERT_FALSE(formes[0].EstVide());
        EXPECT_EQ(formes[0][0]->DonneChaine(), nbk::ChaineN(u"être"));
        bool const nom = Forme(formes[0][0]).Categorie() == lexique::Categorie::Nom;
        bool pluriel = false, suis = false;
        for (std::size_t i = 0; i < formes[0].Taille(); ++i) {
            pluriel |= formes[0][i]->DonneChaine() == nbk::ChaineN(u"êtres");
            suis |= formes[0][i]->DonneChaine() == nbk::ChaineN(u"suis");
        }
        EXPECT_EQ(pluriel, nom);
        EXPECT_EQ(suis, !nom);
    }
}

TEST(RechercheDicoLexiqueLimites, MaximumDelegateAndTimeLimit)
{
    // At most MaxMotsATrouver forms, for every kind of search.
    for (Genre genre : {Genre::Commencant, Genre::Joker, Genre::Mots}) {
        char16_t const *texte = genre == Genre::Commencant ? u"ch" : genre == Genre::Joker ? u"ch*" : u"chein";
        for (uint64_t maximum : {1u, 3u}) {
            auto const r = Cherche(eLangue::Francais, genre, texte, Opts(16, maximum));
            EXPECT_FALSE(r.EstVide());
            EXPECT_LE(Rangs(r).size(), maximum);
        }
    }
    // A delegate that stops at once leaves every search empty; one that stops
    // later leaves what was found before.
    for (Genre genre : {Genre::Mots, Genre::Commencant, Genre::Joker, Genre::Anagrammes}) {
        Arret tout(0);
        char16_t const *texte = genre == Genre::Joker ? u"ch*" : genre == Genre::Anagrammes ? u"niche" : u"chein";
        EXPECT_TRUE(Cherche(eLangue::Francais, genre, texte, Opts(16), &tout).EstVide());
    }
    Arret plusTard(3);
    auto const partiel = Cherche(eLangue::Francais, Genre::Commencant, u"ch", Opts(0), &plusTard);
    EXPECT_FALSE(partiel.EstVide());
    EXPECT_LT(partiel.Taille(), Cherche(eLangue::Francais, Genre::Commencant, u"ch", Opts(0)).Taille());
    // Under the time limit a near word is still found.
    EXPECT_TRUE(TextesDe(Cherche(eLangue::Anglais, Genre::Mots, u"hosue", Opts(16 | 32))).count(u"house"));
    // A text too long to be a word gets no near word, and no crash.
    std::u16string const long_(5000, u'a');
    EXPECT_TRUE(Cherche(eLangue::Anglais, Genre::Mots, long_, Opts(16)).EstVide());
}

// The near words of the time-limited search do not depend on time: a thread
// held off its core (asleep in the delegate) or one whose CPU went elsewhere
// (busy in the delegate, as a loaded machine or a slow build makes the search
// itself) still gets every near word, in the same order. The delegate stalls
// at its third question, the first one asked once the near words are
// searched.
class Ralenti : public rdico::DelegueInterruptionRecherche {
public:
    explicit Ralenti(bool occupe_) : occupe(occupe_) {}
    bool DoitInterrompre() override
    {
        if (++questions != 3)
            return false;
        ralenti = true;
        // Past what any budget of time the search ever had allowed, in a
        // sanitized build as well.
        std::chrono::milliseconds const duree(2100);
        if (!occupe) {
            std::this_thread::sleep_for(duree);
            return false;
        }
        timespec t{};
        auto const cpu = [&t] {
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
        };
        auto const debut = cpu();
        volatile uint64_t tours = 0;
        while (cpu() - debut < duree)
            tours = tours + 1;
        return false;
    }
    bool EstInterrompuParLUtilisateur() override { return false; }
    bool const occupe;
    int questions = 0;
    bool ralenti = false;
};

TEST(RechercheDicoLexiqueLimites, NearWordsDoNotDependOnTimeSpent)
{
    for (auto const &[langue, faute] : {std::pair{eLangue::Anglais, u"wprld"}, std::pair{eLangue::Francais, u"voiturz"}}) {
        auto const attendu = Rangs(Cherche(langue, Genre::Mots, faute, Opts(16 | 32, 40)));
        EXPECT_FALSE(attendu.empty());
        for (bool const occupe : {false, true}) {
            SCOPED_TRACE(QString::fromStdU16String(faute).toStdString() + (occupe ? " busy" : " asleep"));
            Ralenti ralenti(occupe);
            auto const lent = Rangs(Cherche(langue, Genre::Mots, faute, Opts(16 | 32, 40), &ralenti));
            EXPECT_TRUE(ralenti.ralenti);
            EXPECT_EQ(lent, attendu);
        }
    }
}

// The expected correction of a common typing error is among the first near
// words: the rank bound is the place (1 = first) it must reach.
TEST(RechercheDicoLexiqueProches, CommonTypingErrorsAreCorrectedFirst)
{
    struct Cas {
        eLangue langue;
        char16_t const *faute;
        char16_t const *attendu;
        std::size_t rangMax;
    } const kCas[] = {
        // swapped, missing, doubled, wrong letters, accents, keyboard neighbours
        {eLangue::Francais, u"chein", u"chien", 3},
        {eLangue::Francais, u"maisn", u"maison", 3},
        {eLangue::Francais, u"apeler", u"appeler", 3},
        {eLangue::Francais, u"bonjourr", u"bonjour", 3},
        {eLangue::Francais, u"fenetre", u"fenêtre", 2},
        {eLangue::Francais, u"ecole", u"école", 2},
        {eLangue::Francais, u"voiturz", u"voiture", 3},
        {eLangue::Francais, u"tablr", u"table", 5},
        {eLangue::Francais, u"ouvrte", u"ouverte", 5},
        {eLangue::Anglais, u"teh", u"the", 3},
        {eLangue::Anglais, u"recieve", u"receive", 3},
        {eLangue::Anglais, u"adress", u"address", 3},
        {eLangue::Anglais, u"becuase", u"because", 3},
        {eLangue::Anglais, u"keybaord", u"keyboard", 3},
        {eLangue::Anglais, u"writting", u"writing", 3},
        {eLangue::Anglais, u"housr", u"house", 3},
        {eLangue::Anglais, u"wprld", u"world", 5},
    };
    for (Cas const &c : kCas) {
        std::string const nom = QString::fromStdU16String(c.faute).toStdString();
        SCOPED_TRACE(nom);
        auto const proches = Cherche(c.langue, Genre::Mots, c.faute, Opts(1 | 16 | 32, 40));
        auto const rangs = Rangs(proches);
        auto const ou = std::find(rangs.begin(), rangs.end(), std::u16string(c.attendu));
        ASSERT_NE(ou, rangs.end());
        EXPECT_LT(std::size_t(ou - rangs.begin()), c.rangMax);
        for (std::size_t i = 0; i < proches.Taille(); ++i) {
            EXPECT_TRUE(Forme(proches[i]).EstApprochee());
            EXPECT_EQ(proches[i]->DonneRangCorrespondance(), 2);
            EXPECT_LT(Forme(proches[i]).Score(), 0.0);
            EXPECT_GE(Forme(proches[i]).NbErreurs(), 1);
            if (i > 0) {
                EXPECT_GE(Forme(proches[i - 1]).Score(), Forme(proches[i]).Score());
            }
        }
    }
}

// A near word is offered once, whatever its readings: the lists of near words
// are read from their first places, where "outre" (adverb, preposition, noun,
// and five readings of "outrer") and "ouvre" would otherwise leave no room for
// "ouverte". Exact look-ups keep every reading.
TEST(RechercheDicoLexiqueProches, EachNearSpellingOnceWhateverItsReadings)
{
    for (uint64_t maximum : {0u, 5u, 40u}) {
        SCOPED_TRACE(maximum);
        auto const proches = Cherche(eLangue::Francais, Genre::Mots, u"ouvrte", Opts(1 | 16, maximum));
        std::vector<std::u16string> textes;
        for (std::size_t i = 0; i < proches.Taille(); ++i)
            textes.emplace_back(proches[i]->DonneChaine().Prete());
        EXPECT_EQ(textes, Rangs(proches));
        EXPECT_EQ(textes.size(), maximum == 0 ? RechercheDicoLexique::kNbProchesParDefaut : maximum);
        auto const ou = std::find(textes.begin(), textes.end(), u"ouverte");
        ASSERT_NE(ou, textes.end());
        EXPECT_LT(ou - textes.begin(), 3);
    }
    EXPECT_GE(Cherche(eLangue::Francais, Genre::Mots, u"outre", Opts(0)).Taille(), 3u);
}

// "aimè", "eussé" only stand before an inverted "je": an exact look-up finds
// them with their feature, but they are never offered as near words.
TEST(RechercheDicoLexiqueProches, FirstPersonBeforeJeIsNoNearWord)
{
    auto const exacte = Cherche(eLangue::Francais, Genre::Mots, u"aimè", Opts(0));
    ASSERT_FALSE(exacte.EstVide());
    for (std::size_t i = 0; i < exacte.Taille(); ++i) {
        EXPECT_TRUE(Forme(exacte[i]).SeulementAvantJe());
        EXPECT_EQ(Forme(exacte[i]).Traits() & lexique::traits::kPremierePersonne,
                  lexique::traits::kPremierePersonne);
    }
    EXPECT_TRUE(Forme(Cherche(eLangue::Francais, Genre::Mots, u"eussé", Opts(0))[0]).SeulementAvantJe());
    EXPECT_FALSE(Forme(Cherche(eLangue::Francais, Genre::Mots, u"aime", Opts(0))[0]).SeulementAvantJe());
    // Asked for near words, alone or typed with a wrong accent or a letter more
    // or less, they give the words that stand alone.
    for (char16_t const *texte : {u"aimè", u"eussé", u"aimê", u"aimèe", u"aimèr", u"parlèt", u"eussê"}) {
        SCOPED_TRACE(QString::fromStdU16String(texte).toStdString());
        auto const proches = Cherche(eLangue::Francais, Genre::Mots, texte, Opts(1 | 16, 40));
        EXPECT_FALSE(proches.EstVide());
        for (std::size_t i = 0; i < proches.Taille(); ++i)
            EXPECT_TRUE(Forme(proches[i]).EstApprochee() && !Forme(proches[i]).SeulementAvantJe())
                << QString::fromStdU16String(
                std::u16string(proches[i]->DonneChaine().Prete())).toStdString();
    }
}

TEST(RechercheDicoLexiqueFils, ManyThreadsShareOneSearch)
{
    struct Requete {
        eLangue langue;
        Genre genre;
        char16_t const *texte;
        unsigned options;
    } const kRequetes[] = {{eLangue::Francais, Genre::Mots, u"chein", 16},
                           {eLangue::Anglais, Genre::Mots, u"recieve", 16},
                           {eLangue::Francais, Genre::Commencant, u"maiso", 1},
                           {eLangue::Anglais, Genre::Joker, u"hous?", 0},
                           {eLangue::Francais, Genre::Anagrammes, u"niche", 3},
                           {eLangue::Francais, Genre::Mots, u"ECOLE", 3}};
    std::vector<std::vector<std::u16string>> attendus;
    for (Requete const &r : kRequetes)
        attendus.push_back(Rangs(Cherche(r.langue, r.genre, r.texte, Opts(r.options))));
    std::atomic<int> differences{0};
    std::vector<std::thread> fils;
    for (std::size_t t = 0; t < 4; ++t)
        fils.emplace_back([&, t] {
            for (std::size_t k = 0; k < 2 * std::size(kRequetes); ++k) {
                std::size_t const i = (k + t) % std::size(kRequetes);
                Requete const &r = kRequetes[i];
                if (Rangs(Cherche(r.langue, r.genre, r.texte, Opts(r.options))) != attendus[i])
                    ++differences;
            }
        });
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(differences.load(), 0);
}

// A copy of the English language folder in a temporary folder, where a test may
// damage one file.
class DossierCopie {
public:
    DossierCopie()
    {
        QDir const source(DossierLangue(eLangue::Anglais));
        for (char const *nom : {"lexique.en.qlx", "MatricesCout.EN.qmc", "Transitions.EN.qtr"})
            EXPECT_TRUE(QFile::copy(source.filePath(nom), dossier.filePath(nom))) << nom;
    }
    QString Chemin(char const *nom) const { return dossier.filePath(nom); }
    UniChemin Dossier() const { return UniChemin(dossier.path()); }

private:
    QTemporaryDir dossier;
};

void Tronque(QString const &chemin, double part)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(qint64(double(f.size()) * part)));
}

void Ecrase(QString const &chemin, qint64 position, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(position));
    ASSERT_EQ(f.write(octets), octets.size());
}

TEST(RechercheDicoLexiqueFichiers, DamagedOrMissingFilesAreRefused)
{
    enum class Attendu { Ouverture, Invalide };
    struct Cas {
        char const *nom;
        char const *fichier;
        std::function<void(QString const &)> abime;
        Attendu attendu;
    } const kCas[] = {
        {"lexique absent", "lexique.en.qlx", [](QString const &c) { QFile::remove(c); }, Attendu::Ouverture},
        {"lexique tronqué", "lexique.en.qlx", [](QString const &c) { Tronque(c, 0.5); }, Attendu::Invalide},
        {"lexique vide", "lexique.en.qlx", [](QString const &c) { Tronque(c, 0.0); }, Attendu::Invalide},
        {"lexique étranger", "lexique.en.qlx", [](QString const &c) { Ecrase(c, 0, QByteArray(64, 'x')); },
         Attendu::Invalide},
        {"matrices absentes", "MatricesCout.EN.qmc", [](QString const &c) { QFile::remove(c); }, Attendu::Ouverture},
        {"matrices tronquées", "MatricesCout.EN.qmc", [](QString const &c) { Tronque(c, 0.7); }, Attendu::Invalide},
        {"matrices étrangères", "MatricesCout.EN.qmc", [](QString const &c) { Ecrase(c, 0, "ABCD"); },
         Attendu::Invalide},
        {"transitions absentes", "Transitions.EN.qtr", [](QString const &c) { QFile::remove(c); }, Attendu::Ouverture},
        {"transitions tronquées", "Transitions.EN.qtr", [](QString const &c) { Tronque(c, 0.6); }, Attendu::Invalide},
        {"transitions abîmées", "Transitions.EN.qtr", [](QString const &c) { Ecrase(c, 0, QByteArray(16, '\xFF')); },
         Attendu::Invalide},
        // Well formed, but of the other language.
        {"lexique français", "lexique.en.qlx",
         [](QString const &c) {
             QFile::remove(c);
             QFile::copy(DossierLangue(eLangue::Francais) + "/lexique.fr.qlx", c);
         },
         Attendu::Invalide},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        DossierCopie copie;
        c.abime(copie.Chemin(c.fichier));
        UniChemin fautif;
        try {
            auto const d = RechercheDicoLexique::OuvreDossierLangue(copie.Dossier(), eLangue::Anglais, &fautif);
            ADD_FAILURE() << "opened";
        } catch (nbk::exceptions::OuvertureEchouee const &) {
            EXPECT_EQ(c.attendu, Attendu::Ouverture);
        } catch (nbk::exceptions::Exception const &) {
            EXPECT_EQ(c.attendu, Attendu::Invalide);
        }
        // The caller can name the file at fault.
        EXPECT_EQ(QString(fautif), copie.Chemin(c.fichier));
    }
    // The intact copy opens and searches.
    DossierCopie intacte;
    auto const d = RechercheDicoLexique::OuvreDossierLangue(intacte.Dossier(), eLangue::Anglais);
    EXPECT_NE(d->MatricesCout(), nullptr);
    EXPECT_NE(d->Transitions(), nullptr);
    rdico::ListeInfoFormes r;
    d->DonneMots(nbk::ChaineN(u"teh"), Opts(16), r, nullptr);
    EXPECT_TRUE(TextesDe(r).count(u"the"));
}

} // namespace
