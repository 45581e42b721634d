// The filter chain: the converters each format gets, the guess of a text's format,
// the ownership of the converters, and the five ways callers use a chain, each
// with a correction carried back through the real maps.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurBalises.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/converters/ConvertisseurMarkDown.h"
#include "libtextfilters/converters/ConvertisseurPourCourriels.h"
#include "libtextfilters/converters/ConvertisseurSRT.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

using namespace soutien;

namespace {

// Names the converters in the order the chain holds them, so that a test can compare both kinds
// and order with a plain list. The first cast that succeeds decides: a class derived from another
// in this list would have to be asked before its base. A converter of some other class, such as
// Temoin, gives "?".
std::vector<std::string> Types(FiltresCorrecteur const &chaine)
{
    std::vector<std::string> r;
    for (ConvertisseurFiltre const *c : chaine.Convertisseurs()) {
        if (dynamic_cast<ConvertisseurCommentairesLaTeX const *>(c))
            r.push_back("commentaires");
        else if (dynamic_cast<ConvertisseurLaTeX const *>(c))
            r.push_back("latex");
        else if (dynamic_cast<ConvertisseurMarkDown const *>(c))
            r.push_back("markdown");
        else if (dynamic_cast<ConvertisseurSRT const *>(c))
            r.push_back("srt");
        else if (dynamic_cast<ConvertisseurHTML const *>(c))
            r.push_back("html");
        else if (dynamic_cast<ConvertisseurChainesExclues const *>(c))
            r.push_back("exclues");
        else if (dynamic_cast<ConvertisseurBalises const *>(c))
            r.push_back("balises");
        else if (dynamic_cast<ConvertisseurPourCourriels const *>(c))
            r.push_back("courriel");
        else
            r.push_back("?");
    }
    return r;
}

// The parameters of a user with one excluded string, one e-mail string and one
// tag pair.
FiltresCorrecteur::Params ParamsUtilisateur(eFormatTexte format, bool estCourriel)
{
    FiltresCorrecteur::Params p;
    p.chainesExclues.Ajoute(UniChaine(u"Quorvel"));
    // Written with a blank on each side, yet the e-mail tests below expect "Bien à vous" to go at
    // the end of a line or of the text, where the blank after it is absent.
    p.chainesExcluesVigimel.Ajoute(UniChaine(u" Bien \u00E0 vous "));
    p.balisesOuvrantes.Ajoute(N(u"{{"));
    p.balisesFermantes.Ajoute(N(u"}}"));
    p.format = format;
    p.estCourriel = estCourriel;
    return p;
}

ChaineNAvecAttributs A(std::u16string_view v)
{
    return ChaineNAvecAttributs(N(v));
}

// A correction of the first occurrence of mot in the chain's internal text,
// carried back to the source and applied there.
std::u16string CorrigeDans(FiltresCorrecteur &chaine, std::u16string const &source, std::u16string const &interne,
                           std::u16string_view mot, std::u16string_view par)
{
    // interne must be the result of this chain's latest conversion, because the position found in
    // it is carried back through the maps that conversion left.
    std::size_t const p = interne.find(mot);
    EXPECT_NE(p, std::u16string::npos) << Lisible(mot);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the source returned unchanged, which keeps npos out of the interval below.
    if (p == std::u16string::npos)
        return source;
    SuiteMapFiltres::Remplacement const r{I{static_cast<int32_t>(p), static_cast<int32_t>(p + mot.size())}, A(par)};
    SuiteMapFiltres::Remplacement const externe = chaine.Mappeur().RemplacementInterneAExterne(r);
    std::u16string s = source;
    // The range is in the source's positions and the new text may have another length. The
    // replacement is made in a copy, so each call starts again from the uncorrected source.
    s.replace(static_cast<std::size_t>(externe.intervalle.debut),
              static_cast<std::size_t>(externe.intervalle.Longueur()), U(externe.texte));
    return s;
}

TEST(FiltresCorrecteur, BuildsTheConvertersOfEachFormat)
{
    // The format is a plain int so that the table can also hold values that the enumeration does
    // not name, 6 and -1.
    struct Cas {
        int format;
        bool courriel;
        std::vector<std::string> attendus;
    };
    // The format's own converters come first, then excluded strings and tags, then the e-mail
    // converter if asked for. Excluded strings and tags are there even though the parameters list
    // none, and an unknown format is treated as plain text.
    std::vector<Cas> const cas = {
        {FormatAucun, false, {"exclues", "balises"}},
        {FormatTexte, false, {"exclues", "balises"}},
        {FormatLaTeX, false, {"commentaires", "latex", "exclues", "balises"}},
        {FormatLaTeX, true, {"commentaires", "latex", "exclues", "balises", "courriel"}},
        {FormatMarkdown, false, {"markdown", "exclues", "balises"}},
        {FormatSRT, false, {"srt", "exclues", "balises"}},
        {FormatHTML, true, {"html", "exclues", "balises", "courriel"}},
        {FormatAucun, true, {"exclues", "balises", "courriel"}},
        {6, false, {"exclues", "balises"}},
        {-1, false, {"exclues", "balises"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " e-mail " << c.courriel);
        FiltresCorrecteur::Params p;
        p.format = static_cast<eFormatTexte>(c.format);
        p.estCourriel = c.courriel;
        FiltresCorrecteur chaine(kRemplacement);
        chaine.CreeFiltres(p);
        EXPECT_EQ(Types(chaine), c.attendus);
        // One map for each converter: LaTeX in an e-mail gives five of both.
        EXPECT_EQ(chaine.Mappeur().DonneMaps().size(), c.attendus.size());
    }
}

TEST(FiltresCorrecteur, PlainTextGoesThroughUnchangedInEitherMode)
{
    // Marks of Markdown, LaTeX and HTML together, with a Windows line end: a chain for plain text
    // must leave them all alone.
    std::u16string const texte = u"Un texte *ordinaire* avec \\begin, <b> et $x$.\r\nSuite.";
    for (MapFiltres::Mode mode : {kRemplacement, kMasquage}) {
        FiltresCorrecteur::Params p;
        p.format = FormatTexte;
        FiltresCorrecteur chaine(mode);
        chaine.CreeFiltres(p);
        // The two converters present have empty lists to work from, so they run without changing
        // anything.
        ASSERT_EQ(chaine.Convertisseurs().size(), 2u);
        EXPECT_EQ(U(chaine.Mappeur().ConvertisExterneAInterne(A(texte))), texte);
        EXPECT_TRUE(chaine.DerniereConversionComplete());
    }
}

TEST(FiltresCorrecteur, GuessesTheFormat)
{
    // Puts the marker's first character exactly at the given index, after filler that holds no
    // marker of its own.
    auto avecMarqueurA = [](std::size_t position, std::u16string_view marqueur) {
        std::u16string t(position, u'x');
        t += marqueur;
        t += u" suite";
        return t;
    };
    std::u16string markdown = u"# Titre\n\n";
    for (int i = 0; i < 6; ++i)
        markdown += u"## Partie\n![image](a.png)\n";
    struct Cas {
        char const *nom;
        std::u16string texte;
        eFormatTexte attendu;
    };
    // The table fixes the priority, HTML before LaTeX before Markdown, and the limit of the
    // search. What counts is where a marker begins: index 9,999 is seen and 10,000 is not, while
    // \chapter at 9,995 is seen although it ends at 10,003. A marker also matches the start of a
    // longer command, as in \relaxed, and a backslash that ends the text must be harmless.
    std::vector<Cas> const cas = {
        {"empty", u"", FormatTexte},
        {"plain prose", u"Une phrase.\nUne autre.\n", FormatTexte},
        {"HTML before LaTeX", u"<div><p>\\begin{document}</p><p>b</p><p>c</p><p>d</p><p>e</p><p>f</p></div>",
         FormatHTML},
        {"LaTeX before Markdown", u"\\begin{document}\n" + markdown, FormatLaTeX},
        {"Markdown", markdown, FormatMarkdown},
        {"a marker at 9,999", avecMarqueurA(9999, u"\\usepackage{x}"), FormatLaTeX},
        {"a marker at 10,000", avecMarqueurA(10000, u"\\usepackage{x}"), FormatTexte},
        {"a marker that ends past the window", avecMarqueurA(9995, u"\\chapter{x}"), FormatLaTeX},
        {"markers are prefixes", u"Un \\relaxed texte", FormatLaTeX},
        {"\\input", u"\\input{chapitre}", FormatLaTeX},
        {"an unknown command", u"Un \\emph{mot}", FormatTexte},
        {"a lone backslash", u"\\", FormatTexte},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FiltresCorrecteur::DetecteFormat(N(c.texte)), c.attendu);
    }
}

// A converter that records its deletion.
struct Temoin : ConvertisseurFiltre {
    // The journal is held by reference and written to by the destructor, so it has to outlive the
    // chain that owns the witness.
    Temoin(std::vector<int> &journal, int numero) : journal(journal), numero(numero) {}
    ~Temoin() override { journal.push_back(numero); }
    std::vector<int> &journal;
    int numero;
};

// Makes AjouteConvertisseur callable from the test and takes over the base's constructors, so that
// witnesses can be put among the real converters.
struct ChaineDeTest : FiltresCorrecteur {
    using FiltresCorrecteur::AjouteConvertisseur;
    using FiltresCorrecteur::FiltresCorrecteur;
};

TEST(FiltresCorrecteur, DeletesEveryConverterInTheOrderOfAddition)
{
    std::vector<int> journal;
    {
        // The inner block ends the chain's life before the journal is read. The journal itself is
        // declared outside because the witnesses write to it while the chain is being destroyed.
        ChaineDeTest chaine(kRemplacement);
        chaine.AjouteConvertisseur(new Temoin(journal, 1));
        FiltresCorrecteur::Params p;
        p.format = FormatMarkdown;
        // Called with a converter already in the chain: CreeFiltres adds after it and does not
        // start the list afresh.
        chaine.CreeFiltres(p);
        chaine.AjouteConvertisseur(new Temoin(journal, 2));
        chaine.AjouteConvertisseur(new Temoin(journal, 3));
        // One witness, the three converters for Markdown (markdown, excluded strings, tags), then
        // two witnesses.
        EXPECT_EQ(chaine.Convertisseurs().size(), 6u);
        // The text passes through the witnesses as well. They override no conversion, and the
        // result shows that the base's leaves the text as it is.
        EXPECT_EQ(U(chaine.Mappeur().ConvertisExterneAInterne(A(u"**a**"))), u"a");
        EXPECT_TRUE(journal.empty());
    }
    // The three converters between witnesses 1 and 2 leave no trace here; only the relative order
    // of the witnesses is seen.
    EXPECT_EQ(journal, (std::vector<int>{1, 2, 3}));
}

// Use 1: the asynchronous corrector filters each zone through a new chain that
// keeps every position, with the searches on the calling thread.
TEST(FiltresCorrecteur, MasksEachZoneInPlace)
{
    FiltresCorrecteur::Params p = ParamsUtilisateur(FormatMarkdown, false);
    p.calculParallele = false;
    std::vector<std::u16string> const zones = {
        u"Le **Quorvel** {{pas *ceci*}} corrige.\n",
        u"- un [lien](http://x.org)\n- deux\n",
        u"Bien \u00E0 vous, Quorvel.",
    };
    // Each masked stretch keeps its length. The excluded word with its four stars takes 2 + 7 + 2
    // = 11 units, the tagged part 2 + 4 + 6 + 2 = 14, and the end of the link, from "]" to ")", 2
    // + 12 + 1 = 15. In the second zone "\alien" is the character \a, standing for "[", followed
    // by "lien".
    std::vector<std::u16string> const attendus = {
        u"Le " + Cloches(11) + u" " + Cloches(14) + u" corrige.\n",
        u"\u2022 un \alien" + Cloches(15) + u"\n\u2022 deux\n",
        // The e-mail strings apply only to e-mails.
        u"Bien \u00E0 vous, " + Cloches(7) + u".",
    };
    // The chains are kept until the end of the test because the first one is used again below,
    // after the others have converted their own zones.
    std::vector<std::unique_ptr<FiltresCorrecteur>> chaines;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(i);
        chaines.push_back(std::make_unique<FiltresCorrecteur>(kMasquage));
        chaines.back()->CreeFiltres(p);
        std::u16string const interne = U(chaines.back()->Mappeur().ConvertisExterneAInterne(A(zones[i])));
        EXPECT_EQ(Lisible(interne), Lisible(attendus[i]));
    }
    // Positions are kept: a correction lands where it was made, unchanged.
    std::u16string const interne = U(chaines[0]->Mappeur().ConvertisExterneAInterne(A(zones[0])));
    // "corrige" begins at index 30 in the source and in the masked text alike: 3 + 11 + 1 + 14 +
    // 1.
    EXPECT_EQ(CorrigeDans(*chaines[0], zones[0], interne, u"corrige", u"corrigez"),
              u"Le **Quorvel** {{pas *ceci*}} corrigez.\n");
}

// Use 2: a document agent replaces its chain when the document's format changes,
// mapping the range it keeps out with the old chain and back with the new one.
TEST(FiltresCorrecteur, KeepsARangeAcrossAChangeOfChain)
{
    std::u16string const source = u"Un **premier** mot.\n\nLe [second](http://x.org) mot.\n";
    FiltresCorrecteur::Params pTexte = ParamsUtilisateur(FormatTexte, false);
    auto ancienne = std::make_unique<FiltresCorrecteur>(kRemplacement);
    ancienne->CreeFiltres(pTexte);
    std::u16string const interneAncien = U(ancienne->Mappeur().ConvertisExterneAInterne(A(source)));
    // The source holds no excluded string and no tag, so the plain-text chain changes nothing and
    // the positions found below are also those of the source.
    ASSERT_EQ(interneAncien, source);
    // The range kept: the word "second".
    int32_t const debut = static_cast<int32_t>(interneAncien.find(u"second"));
    int32_t const fin = debut + 6;
    // A start is mapped with PosDebut and an end with PosFin. The distinction matters where markup
    // was removed: in the Markdown chain, internal position 20 lies both before and after the "["
    // of the source.
    int32_t const debutExterne = ancienne->Mappeur().PosInterneAExterne(debut, nbk::MapPos::PosDebut);
    int32_t const finExterne = ancienne->Mappeur().PosInterneAExterne(fin, nbk::MapPos::PosFin);

    FiltresCorrecteur::Params pMd = ParamsUtilisateur(FormatMarkdown, false);
    auto nouvelle = std::make_unique<FiltresCorrecteur>(kRemplacement);
    nouvelle->CreeFiltres(pMd);
    std::u16string const interne = U(nouvelle->Mappeur().ConvertisExterneAInterne(A(source)));
    ASSERT_TRUE(nouvelle->DerniereConversionComplete());
    EXPECT_EQ(Lisible(interne), "Un premier mot.\\xA\\xALe second mot.\\xA");
    // The word spans [25, 31) in the source and [20, 26) here, since the four stars and the "["
    // before it are gone. The source's positions are the only ones that both chains share, so the
    // range has to pass through them.
    int32_t const d = nouvelle->Mappeur().PosExterneAInterne(debutExterne, nbk::MapPos::PosDebut);
    int32_t const f = nouvelle->Mappeur().PosExterneAInterne(finExterne, nbk::MapPos::PosFin);
    EXPECT_EQ(interne.substr(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d)), u"second");
    // Corrections carried back through the new chain keep the markup.
    EXPECT_EQ(CorrigeDans(*nouvelle, source, interne, u"premier", u"1er"),
              u"Un **1er** mot.\n\nLe [second](http://x.org) mot.\n");
    // Uses the same maps and the same internal text as the correction before it: carrying a
    // correction back does not apply it to the chain, so no new conversion is needed.
    EXPECT_EQ(CorrigeDans(*nouvelle, source, interne, u"second", u"2e"),
              u"Un **premier** mot.\n\nLe [2e](http://x.org) mot.\n");
}

// Use 2, its fall-back: a converter that stops before the end of its text says so
// through the chain, and the next complete conversion clears it.
TEST(FiltresCorrecteur, SaysWhenAConversionStoppedEarly)
{
    FiltresCorrecteur::Params p = ParamsUtilisateur(FormatLaTeX, false);
    FiltresCorrecteur chaine(kRemplacement);
    chaine.CreeFiltres(p);
    std::u16string const source = u"\\section{Titre} Un \\emph{mot} et $x^2$.";
    // The text returned is not needed; this run shows that the source converts to its end, so the
    // later failure can come only from the callback.
    chaine.Mappeur().ConvertisExterneAInterne(A(source));
    EXPECT_TRUE(chaine.DerniereConversionComplete());
    // A report that fails midway (here the callback throws) ends the LaTeX
    // conversion there.
    ConvertisseurFiltre *latex = chaine.Convertisseurs()[1];
    // Index 1 holds the LaTeX converter because the one for comments comes first. If that order
    // changed, the test would stop here.
    ASSERT_NE(dynamic_cast<ConvertisseurLaTeX *>(latex), nullptr);
    MapFiltres::CallbackRemplacement const echec = [](I, ChaineN const &, nbk::MapPos::Attributs) {
        throw std::runtime_error("report refused");
    };
    MapFiltres::CallbackStyle const style = [](I, uint32_t) {};
    // Called on the converter itself, past the chain's mapper, to give it the failing callback.
    // The runtime_error does not come out of the call: the conversion ends early instead, and the
    // chain's answer below reflects the state of this converter.
    latex->ConvertisExterneAInterne(A(source), echec, style);
    EXPECT_FALSE(chaine.DerniereConversionComplete());
    // What a document agent then does: an empty chain and the unconverted text.
    FiltresCorrecteur repli(kRemplacement);
    // Without a call to CreeFiltres the chain has no converter, and its mapper returns the text
    // unchanged.
    EXPECT_EQ(U(repli.Mappeur().ConvertisExterneAInterne(A(source))), source);
    // The same chain is used again, without rebuilding its converters, to show that the mark of
    // failure does not stick.
    chaine.Mappeur().ConvertisExterneAInterne(A(source));
    EXPECT_TRUE(chaine.DerniereConversionComplete());
    // An allocation failure is not hidden.
    MapFiltres::CallbackRemplacement const memoire = [](I, ChaineN const &, nbk::MapPos::Attributs) {
        throw std::bad_alloc();
    };
    // Unlike the runtime_error above, this exception must reach the caller, so that running out of
    // memory is not mistaken for a text that could not be converted.
    EXPECT_THROW(latex->ConvertisExterneAInterne(A(source), memoire, style), std::bad_alloc);
}

// Use 3: the text checked before an e-mail is sent.
TEST(FiltresCorrecteur, ChecksAnEMail)
{
    std::u16string const source = u"Bonjour,\n> Le texte cit\u00E9.\nMerci, Quorvel.\nBien \u00E0 vous\n";
    for (bool exclusRepris : {false, true}) {
        SCOPED_TRACE(exclusRepris);
        FiltresCorrecteur::Params p = ParamsUtilisateur(FormatAucun, true);
        // Decides what happens to quoted lines. When false, only the ">" goes and the blank after
        // it stays; when true, the whole line goes but its line end remains, hence the empty line
        // in the expected text.
        p.exclusTexteReprisCourriel = exclusRepris;
        FiltresCorrecteur chaine(kRemplacement);
        chaine.CreeFiltres(p);
        EXPECT_EQ(Types(chaine).back(), "courriel");
        std::u16string const interne = U(chaine.Mappeur().ConvertisExterneAInterne(A(source)));
        EXPECT_EQ(Lisible(interne), Lisible(exclusRepris ? u"Bonjour,\n\nMerci, .\n\n" : u"Bonjour,\n Le texte cit\u00E9.\nMerci, .\n\n"));
        // The quoted line, the excluded word and the closing formula are absent from the internal
        // text, yet all come back untouched because only the corrected range of the source is
        // replaced.
        EXPECT_EQ(CorrigeDans(chaine, source, interne, u"Merci", u"Merci bien"),
                  u"Bonjour,\n> Le texte cit\u00E9.\nMerci bien, Quorvel.\nBien \u00E0 vous\n");
    }
}

// Use 4: the text sent to rephrasing is plain text; e-mail strings apply only
// when the agent's text is an e-mail.
TEST(FiltresCorrecteur, PreparesTextForRephrasing)
{
    std::u16string const source = u"Le **Quorvel** dit {{rien}}. Bien \u00E0 vous";
    for (bool courriel : {false, true}) {
        SCOPED_TRACE(courriel);
        FiltresCorrecteur::Params p = ParamsUtilisateur(FormatTexte, courriel);
        FiltresCorrecteur chaine(kRemplacement);
        chaine.CreeFiltres(p);
        std::u16string const interne = U(chaine.Mappeur().ConvertisExterneAInterne(A(source)));
        // The stars remain because plain text has no Markdown converter: only the word between
        // them is excluded. The tagged part goes with its tags. In an e-mail the closing formula
        // goes too and leaves the blank before it.
        EXPECT_EQ(Lisible(interne), Lisible(courriel ? u"Le **** dit . " : u"Le **** dit . Bien \u00E0 vous"));
    }
}

// Use 5: a document whose format is not given takes the guessed format, plain
// text when it has no text.
TEST(FiltresCorrecteur, GuessesTheFormatOfADocument)
{
    // An empty interne beside a non-empty texte means that the exact result is not compared;
    // weaker checks are made instead.
    struct Cas {
        std::u16string texte;
        eFormatTexte format;
        std::u16string interne;
    };
    std::u16string md = u"# Titre\n\nUn **mot**.\n";
    for (int i = 0; i < 3; ++i)
        md += u"## Partie\n";
    // In the Markdown case only the "#" marks go, so each header keeps the blank that followed
    // them.
    std::vector<Cas> const cas = {
        {md, FormatMarkdown, u" Titre\n\nUn mot.\n Partie\n Partie\n Partie\n"},
        {u"\\section{Titre}\n\\begin{itemize}\\item Un \\emph{mot}.\\end{itemize}", FormatLaTeX, u""},
        {u"<div><p>Un <b>mot</b>.</p><p>b</p><p>c</p><p>d</p><p>e</p><p>f</p></div>", FormatHTML, u""},
        {u"", FormatTexte, u""},
        {u"Un texte.", FormatTexte, u"Un texte."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Lisible(c.texte));
        FiltresCorrecteur::Params p;
        // The format of an empty text is set here without asking for a guess.
        p.format = c.texte.empty() ? FormatTexte : FiltresCorrecteur::DetecteFormat(N(c.texte));
        EXPECT_EQ(p.format, c.format);
        FiltresCorrecteur chaine(kRemplacement);
        chaine.CreeFiltres(p);
        std::u16string const interne = U(chaine.Mappeur().ConvertisExterneAInterne(A(c.texte)));
        // The second condition keeps the empty document under exact comparison: its expected text
        // is empty because nothing should come out, not because it was left unstated.
        if (!c.interne.empty() || c.texte.empty()) {
            EXPECT_EQ(Lisible(interne), Lisible(c.interne));
        } else {
            EXPECT_NE(interne.find(u"mot"), std::u16string::npos) << Lisible(interne);
            EXPECT_EQ(interne.find(u'\\'), std::u16string::npos) << Lisible(interne);
            EXPECT_EQ(interne.find(u'<'), std::u16string::npos) << Lisible(interne);
            // "mot" occurs once in each of these sources, so after the correction none may remain.
            // If the word were not found, the source would come back unchanged and this would fail
            // too.
            EXPECT_EQ(CorrigeDans(chaine, c.texte, interne, u"mot", u"terme").find(u"mot"), std::u16string::npos);
        }
    }
}

} // namespace
