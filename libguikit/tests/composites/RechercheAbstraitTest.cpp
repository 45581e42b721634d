/*
 * Tests the abstract find widget without real controls: a fake widget plays the panel and a
 * recording user plays the code that searches. A test fills the fake's fields and runs a command;
 * for find and replace commands the base class reads the fields back through
 * ActualiserEtatPanneau, then calls the user, who copies the request out of the widget at that
 * moment. EffectuerRecherche differs: it takes its text as an argument and leaves the controls
 * unread. Widget and user know each other by plain pointers, so a user must be detached before it
 * dies if commands may follow. The pattern tests need no widget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include "libguikit/composites/WidgetRechercheAbstrait.h"

namespace {

using CstRecherche::eTypeRecherche;

// Records every call of the find widget, with the request it read at that moment.
class UtilisateurEnregistreur : public UtilisateurWidgetRecherche {
public:
    // A snapshot taken during the callback. The next command changes the widget's state, so
    // reading the widget after the call could show something else than what the user was given.
    struct Appel {
        std::string nom;
        short options;
        eTypeRecherche sens;
        QString chaine;
    };

    // The widget is kept by address and read in each callback, so it must stay alive as long as
    // calls may arrive. A null counter turns off the counting of destructions.
    explicit UtilisateurEnregistreur(WidgetRechercheAbstrait const *w, int *detruits = nullptr)
        : widget(w), compteurDetruits(detruits)
    {
    }
    ~UtilisateurEnregistreur() override
    {
        if (compteurDetruits != nullptr)
            ++*compteurDetruits;
    }

    void CallbackNettoyerRecherche() override { Note("nettoyer"); }
    void CallbackRecherche() override { Note("recherche"); }
    void CallbackRemplacer() override { Note("remplacer"); }
    void CallbackRemplacerTout() override { Note("remplacerTout"); }
    void CallbackAnnulerRemplacerTout() override { Note("annuler"); }

    std::vector<Appel> appels;

private:
    void Note(std::string nom)
    {
        // The callbacks carry no arguments, so the request has to be read from the widget. If the
        // base class updated its state after the call instead of before, the old values would be
        // recorded here and the tests would fail.
        appels.push_back({std::move(nom), widget->DonneOptions(), widget->DonneSensRecherche(),
                          widget->DonneChaineRecherche()});
    }

    WidgetRechercheAbstrait const *widget;
    int *compteurDetruits;
};

// A find widget without controls: "its controls" are two fields and an options
// value that ActualiserEtatPanneau reads back.
class WidgetRechercheFactice : public WidgetRechercheAbstrait {
public:
    explicit WidgetRechercheFactice(int *detruits = nullptr) : WidgetRechercheAbstrait(true), compteur(detruits) {}
    ~WidgetRechercheFactice() override
    {
        if (compteur != nullptr)
            ++*compteur;
    }

    void AfficheMessageTexteIntrouvable(bool) const override {}
    using WidgetRechercheAbstrait::AfficheToi;
    // Overriding this overload hides the base's AfficheToi(type, text); the using declaration
    // above brings it back, and the opening tests would not compile without it.
    void AfficheToi() override { journal.push_back("affiche"); }
    void ActualiseOccurrences(int const &courante, int const &total) override
    {
        journal.push_back("occurrences " + std::to_string(courante) + "/" + std::to_string(total));
    }
    void CacheToi() override {}
    QWidget *DonneMoiEnWidget() override { return nullptr; }
    // Fills the field and the base's own text together, so DonneChaineRecherche is right at once,
    // without waiting for ActualiserEtatPanneau. The journal entry tells an opening that replaced
    // the text from one that kept it.
    void MetsChaineAChercher(UniChaine chaine) override
    {
        champ = chaine;
        MetsChaineRechercheInterne(champ);
        journal.push_back("chaine");
    }
    // Stores the type as the last command, which DonneSensRecherche then returns. The journal
    // holds the enumerator's number, hence entries such as "sens 1" for eSuivant in the opening
    // test.
    void ModifieSensRecherche(eTypeRecherche type) override
    {
        MetsDerniereCommande(type);
        journal.push_back("sens " + std::to_string(type));
    }
    // Changes the field alone; the base sees the new text at the next ActualiserEtatPanneau.
    void PrendsChaineRecherche(QString const &chaine) override { champ = chaine; }
    void PrendsChaineRemplacement(QString const &chaine) override { champRemplacement = chaine; }
    void PrendsFocus() override { journal.push_back("focus"); }
    void PriseBoutonFermer() override {}
    // The one place where the fake's fields reach the base class. The options are handed over as a
    // whole, so a bit added by an earlier command, such as eFrappe, does not survive a read back
    // unless the controls hold it too.
    void ActualiserEtatPanneau() override
    {
        MetsChaineRechercheInterne(champ);
        MetsChaineRemplacementInterne(champRemplacement);
        PrendsOptions(optionsControles);
    }
    // This slot and the ones below only forward to the base, so calling PriseChercherSuivant
    // exercises the same path as ChercherSuivant.
    void PriseActualiserEtatPanneau() override { ActualiserEtatPanneau(); }
    void PriseBoutonChercher() override { BoutonChercher(); }
    void PriseChercherSuivant() override { ChercherSuivant(); }
    void PriseChercherPrecedent() override { ChercherPrecedent(); }
    void PriseBoutonRemplacerTout() override { BoutonRemplacerTout(); }
    void PriseBoutonRemplacer() override { BoutonRemplacer(); }

    QString champ;
    QString champRemplacement;
    // What the controls would show. Setting it has no effect on DonneOptions until a command reads
    // the panel back.
    short optionsControles = 0;
    std::vector<std::string> journal;

private:
    // Not owned. The implicit copy constructor copies the address, so a copied widget counts its
    // destruction in the same integer.
    int *compteur;
};

// One text with the exact pattern expected from each of the three modes.
struct CasExpReg {
    const char *nom;
    QString texte;
    QString contient;
    QString commencePar;
    QString motEntier;
};

TEST(RechercheExpReg, LesTroisModesEchappentLeTexte)
{
    // Each text must be escaped before it is placed between the anchors: "a.b" becomes a\.b, then
    // \b(a\.b) for a beginning and \ba\.b\b for a whole word. An empty text keeps the anchors and
    // gives \b() and \b\b, but an empty pattern in the containing mode.
    std::vector<CasExpReg> const cas = {
        {"point", QStringLiteral("a.b"), QStringLiteral("a\\.b"), QStringLiteral("\\b(a\\.b)"),
         QStringLiteral("\\ba\\.b\\b")},
        {"vide", QString(), QString(), QStringLiteral("\\b()"), QStringLiteral("\\b\\b")},
        {"metacaracteres", QStringLiteral("(x|y)*"), QStringLiteral("\\(x\\|y\\)\\*"),
         QStringLiteral("\\b(\\(x\\|y\\)\\*)"), QStringLiteral("\\b\\(x\\|y\\)\\*\\b")},
        // A marker of QString::arg inside the text stays literal.
        {"marqueur", QStringLiteral("%1"), QStringLiteral("\\%1"), QStringLiteral("\\b(\\%1)"),
         QStringLiteral("\\b\\%1\\b")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(WidgetRechercheAbstrait::DonneExpRegContient(c.texte).pattern(), c.contient);
        EXPECT_EQ(WidgetRechercheAbstrait::DonneExpRegCommencePar(c.texte).pattern(), c.commencePar);
        EXPECT_EQ(WidgetRechercheAbstrait::DonneExpRegMotEntier(c.texte).pattern(), c.motEntier);
        // Without pattern options the expression is case sensitive, so the expression itself does
        // not carry the case choice.
        EXPECT_EQ(WidgetRechercheAbstrait::DonneExpRegContient(c.texte).patternOptions(),
                  QRegularExpression::NoPatternOption);
    }
}

TEST(RechercheExpReg, LesMotifsTrouventLeTexteLitteral)
{
    QString const texte = QStringLiteral("Voir a.b et axb, puis (x|y)* ici");
    // "Voir " takes positions 0 to 4, so the literal a.b starts at 5.
    EXPECT_EQ(WidgetRechercheAbstrait::DonneExpRegContient(QStringLiteral("a.b")).match(texte).capturedStart(), 5);
    // An unescaped dot would accept the x and make this match.
    EXPECT_FALSE(WidgetRechercheAbstrait::DonneExpRegMotEntier(QStringLiteral("a.b"))
                     .match(QStringLiteral("axb"))
                     .hasMatch());
    // Tried in the containing mode because \b needs a word character on one side: between the
    // space and the opening parenthesis there is no boundary, so the anchored modes could not
    // match here.
    EXPECT_TRUE(WidgetRechercheAbstrait::DonneExpRegContient(QStringLiteral("(x|y)*")).match(texte).hasMatch());
    // In "puis" an s follows "pui", so the closing \b fails; the next check succeeds because the
    // beginning mode leaves the end open.
    EXPECT_FALSE(WidgetRechercheAbstrait::DonneExpRegMotEntier(QStringLiteral("pui")).match(texte).hasMatch());
    EXPECT_TRUE(WidgetRechercheAbstrait::DonneExpRegCommencePar(QStringLiteral("pui")).match(texte).hasMatch());
}

TEST(RechercheExpReg, TextesExtremesNePlantentPas)
{
    // 100,000 characters pass PCRE's pattern limit once escaped: the expression is
    // then invalid and finds nothing; a long text within the limit is found.
    QString const long_(100000, QLatin1Char('.'));
    EXPECT_FALSE(WidgetRechercheAbstrait::DonneExpRegContient(long_).isValid());
    QString const moyen(10000, QLatin1Char('.'));
    // The letters at both ends give \b something to hold on to. With dots alone next to the spaces
    // of the text below, there would be no word boundary and no match.
    auto const exp = WidgetRechercheAbstrait::DonneExpRegMotEntier(QStringLiteral("a") + moyen + QStringLiteral("a"));
    ASSERT_TRUE(exp.isValid());
    EXPECT_TRUE(exp.match(QStringLiteral(" a") + moyen + QStringLiteral("a ")).hasMatch());
    // An unpaired surrogate: the expression may be refused, never a crash.
    QString orphelin = QStringLiteral("a");
    orphelin.append(QChar(0xD800));
    for (auto const &e : {WidgetRechercheAbstrait::DonneExpRegContient(orphelin),
                          WidgetRechercheAbstrait::DonneExpRegCommencePar(orphelin),
                          WidgetRechercheAbstrait::DonneExpRegMotEntier(orphelin)}) {
        // Only an accepted expression is matched. "abc" holds no surrogate, so a match would mean
        // that the bad character had been dropped from the pattern.
        if (e.isValid()) {
            EXPECT_FALSE(e.match(QStringLiteral("abc")).hasMatch());
        }
    }
}

// Runs each command on one shared widget and checks the callback's name, options, direction and
// text. The order of the rows matters: typing comes first and leaves eFrappe set, so the following
// row can prove that the bit goes away.
TEST(RechercheWidget, CommandesEtBitsVusParLUtilisateur)
{
    WidgetRechercheFactice w;
    UtilisateurEnregistreur u(&w);
    w.MetsCallback(&u);
    w.champ = QStringLiteral("mot");
    w.optionsControles = CstRecherche::eRespecterCasse | CstRecherche::eVersLeBas;

    struct Cas {
        const char *nom;
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer.
        void (*commande)(WidgetRechercheFactice &);
        std::string appel;
        short options;
        eTypeRecherche sens;
    };
    short const base = CstRecherche::eRespecterCasse | CstRecherche::eVersLeBas;
    std::vector<Cas> const cas = {
        {"frappe", [](WidgetRechercheFactice &f) { f.TexteDeRechercheChanger(); }, "recherche",
         static_cast<short>(base | CstRecherche::eFrappe), CstRecherche::eSuivant},
        {"suivant efface la frappe", [](WidgetRechercheFactice &f) { f.PriseChercherSuivant(); }, "recherche", base,
         CstRecherche::eSuivant},
        {"precedent", [](WidgetRechercheFactice &f) { f.PriseChercherPrecedent(); }, "recherche", base,
         CstRecherche::ePrecedent},
        {"bouton chercher", [](WidgetRechercheFactice &f) { f.PriseBoutonChercher(); }, "recherche", base,
         CstRecherche::eSuivant},
        {"remplacer", [](WidgetRechercheFactice &f) { f.PriseBoutonRemplacer(); }, "remplacer", base,
         CstRecherche::eSuivant},
        {"remplacer tout", [](WidgetRechercheFactice &f) { f.PriseBoutonRemplacerTout(); }, "remplacerTout",
         static_cast<short>(base | CstRecherche::eBoucler | CstRecherche::eVersLeBas), CstRecherche::eSuivant},
        {"annuler", [](WidgetRechercheFactice &f) { f.BoutonAnnulerRemplacerTout(); }, "annuler",
         static_cast<short>(base | CstRecherche::eBoucler | CstRecherche::eVersLeBas), CstRecherche::eSuivant},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied for each row, so that the size check below counts the calls of one command.
        u.appels.clear();
        c.commande(w);
        // An ASSERT, because the lines below index the first call and must not run on an empty
        // vector.
        ASSERT_EQ(u.appels.size(), 1u);
        EXPECT_EQ(u.appels[0].nom, c.appel);
        EXPECT_EQ(u.appels[0].options, c.options);
        EXPECT_EQ(u.appels[0].sens, c.sens);
        EXPECT_EQ(u.appels[0].chaine, QStringLiteral("mot"));
    }
    // Replace-all forces wrap and forwards whatever the controls show.
    w.optionsControles = CstRecherche::eVersLeHaut;
    w.BoutonRemplacerTout();
    // eVersLeHaut stays beside the added eVersLeBas: replace-all adds bits and removes none. The
    // eRespecterCasse bit of the table is gone, since the controls no longer hold it.
    EXPECT_EQ(w.DonneOptions(), CstRecherche::eVersLeHaut | CstRecherche::eBoucler | CstRecherche::eVersLeBas);
}

// Every command must work with no callback set: the state changes and nobody is told.
TEST(RechercheWidget, SansUtilisateurSeulLEtatChange)
{
    WidgetRechercheFactice w;
    w.champ = QStringLiteral("x");
    w.TexteDeRechercheChanger();
    // The controls hold 0, so the typing bit is all that remains.
    EXPECT_EQ(w.DonneOptions(), CstRecherche::eFrappe);
    w.ChercherPrecedent();
    EXPECT_EQ(w.DonneSensRecherche(), CstRecherche::ePrecedent);
    w.BoutonRemplacer();
    w.BoutonRemplacerTout();
    w.BoutonAnnulerRemplacerTout();
    w.NettoyerRecherche();
    // Opening as a new search replaces the "x" of the field, through MetsChaineAChercher.
    w.AfficheToi(CstRecherche::eNouvelleRecherche, UniChaine(QStringLiteral("y")));
    EXPECT_EQ(w.DonneChaineRecherche(), QStringLiteral("y"));
    // A user removed before it goes is no longer called.
    {
        UtilisateurEnregistreur u(&w);
        w.MetsCallback(&u);
        w.ChercherSuivant();
        EXPECT_EQ(u.appels.size(), 1u);
        // Must come before the end of the block, where u is destroyed; the ChercherSuivant after
        // it would otherwise call through a dangling pointer.
        w.MetsCallback(nullptr);
    }
    w.ChercherSuivant();
}

TEST(RechercheWidget, EffectuerRecherche)
{
    WidgetRechercheFactice w;
    UtilisateurEnregistreur u(&w);
    w.MetsCallback(&u);
    w.PrendsOptions(CstRecherche::eMotEntier);
    // An empty text stops the search early: no callback, no journal entry, and the last command
    // still reads eNouvelleRecherche.
    w.EffectuerRecherche(UniChaine());
    EXPECT_TRUE(u.appels.empty());
    EXPECT_EQ(w.DonneSensRecherche(), CstRecherche::eNouvelleRecherche);
    EXPECT_TRUE(w.journal.empty());

    w.optionsControles = CstRecherche::eRespecterCasse; // not read back
    w.EffectuerRecherche(UniChaine(QStringLiteral("été")));
    ASSERT_EQ(u.appels.size(), 1u);
    // With a text, the user is called once with ePrecedent as the direction, and with the options
    // given by PrendsOptions rather than those of the controls.
    EXPECT_EQ(u.appels[0].sens, CstRecherche::ePrecedent);
    EXPECT_EQ(u.appels[0].options, CstRecherche::eMotEntier);
    EXPECT_EQ(u.appels[0].chaine, QStringLiteral("été"));
}

TEST(RechercheWidget, OuvertureSelonLeType)
{
    // The widget's own steps and the user's calls are recorded in two separate lists, so the order
    // is checked within each list but not between them.
    struct Cas {
        const char *nom;
        eTypeRecherche type;
        QString chaine;
        std::vector<std::string> journal;
        std::vector<std::string> appels;
        QString champApres;
    };
    // A new search resets the count, trims "  mot  " to "mot", puts it in the field and takes the
    // focus. Text made of blanks trims to nothing and leaves "ancien" in place. The next and
    // previous types ignore the given text and just show the widget and search.
    std::vector<Cas> const cas = {
        {"nouvelle", CstRecherche::eNouvelleRecherche, QStringLiteral("  mot  "),
         {"occurrences 0/0", "chaine", "focus", "affiche", "sens 0"}, {"nettoyer", "recherche"},
         QStringLiteral("mot")},
        {"nouvelle sur des blancs", CstRecherche::eNouvelleRecherche, QStringLiteral(" \t "),
         {"occurrences 0/0", "focus", "affiche", "sens 0"}, {"nettoyer", "recherche"}, QStringLiteral("ancien")},
        {"suivant", CstRecherche::eSuivant, QStringLiteral("autre"), {"affiche", "sens 1"}, {"recherche"},
         QStringLiteral("ancien")},
        {"precedent", CstRecherche::ePrecedent, QString(), {"affiche", "sens 2"}, {"recherche"},
         QStringLiteral("ancien")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new widget for each row, since the field and the journal would carry over.
        WidgetRechercheFactice w;
        UtilisateurEnregistreur u(&w);
        w.MetsCallback(&u);
        w.champ = QStringLiteral("ancien");
        w.AfficheToi(c.type, UniChaine(c.chaine));
        EXPECT_EQ(w.journal, c.journal);
        std::vector<std::string> noms;
        for (auto const &a : u.appels)
            noms.push_back(a.nom);
        EXPECT_EQ(noms, c.appels);
        EXPECT_EQ(w.champ, c.champApres);
        EXPECT_EQ(w.DonneSensRecherche(), c.type);
    }
}

// Checks that a copy keeps the options and the same user, and that deleting through the interface
// pointers reaches the derived destructors.
TEST(RechercheWidget, CopieEtDestructionVirtuelle)
{
    int detruits = 0;
    {
        std::unique_ptr<WidgetRechercheAbstrait> w = std::make_unique<WidgetRechercheFactice>(&detruits);
        std::unique_ptr<UtilisateurWidgetRecherche> u = std::make_unique<UtilisateurEnregistreur>(w.get(), &detruits);
        w->MetsCallback(u.get());
        w->PrendsOptions(0x41);
        // The cast gives the copy constructor the concrete type; the pointer itself is of the
        // abstract type.
        WidgetRechercheFactice copie(*static_cast<WidgetRechercheFactice *>(w.get()));
        EXPECT_EQ(copie.DonneOptions(), 0x41);
        EXPECT_EQ(copie.DonneCallback(), u.get());
        EXPECT_TRUE(copie.OffreRemplacement());
        copie.MetsCallback(nullptr);
    }
    // Both deleted through their interfaces ran their own destructors (and the copy).
    EXPECT_EQ(detruits, 3);
}

} // namespace
