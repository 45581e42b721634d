// The quotations and lexical-field pages of the real modules: for the 200 most
// frequent words of each language that have quotations in the staged
// combinations, the quotations article (every quotation with its highlights and
// source) and the lexical-field article (every sense with every group), written
// from their records (the quotations the page holds, the field's results),
// beside QXmlStreamWriter writing the same elements and attributes from the same
// records (bancs::MesureAlternee, the reference first): ratio "pages" (target at
// most 2). The rendering of both pages through our sheets, for a tenth of the
// words, is reported beside it ("rendu_ms", per word, both pages).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/lexique/Lexique.h"

namespace {

// Upper bound for each language, counted on the words kept in Jeu; a language with fewer words
// that have quotations simply gives a smaller set.
constexpr std::size_t kNbMotsCitations = 200;

// The engine is a function-local static, so it is built at the first call and shared by both
// languages. main stops it explicitly with Arrete once the sets are gone, rather than leaving that
// to static destruction.
bancs::MoteurModules &LeMoteurCitations()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

UniChemin CheminStage(char const *relatif)
{
    return UniChemin(std::string(QUORVEL_BENCH_STAGE) + "/" + relatif, UniChaine::kCodageUTF8);
}

// Everything one word's two pages need, owned together. Members are destroyed in reverse order, so
// the page generators go before the field and the word whose raw pointers they were created with.
struct PagesMot {
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    std::unique_ptr<XMLGenerateurCitationsImpl> citations;
    std::unique_ptr<ResultatsChLex> champ;
    std::unique_ptr<XMLGenerateurChampLexicalImpl> pageChamp;
};

// One language's words, ready to write. The interface is declared before the words so that it is
// destroyed after them, since each word, field and generator was obtained from it.
struct JeuCitations {
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::vector<PagesMot> mots;
    std::size_t nbCitations = 0;
    std::size_t nbResultats = 0;
};

// Returns the array itself by reference, so that Jeu can fill a slot on demand and main can empty
// both before the engine stops.
std::unique_ptr<JeuCitations> (&LesJeux())[2]
{
    static std::unique_ptr<JeuCitations> jeux[2];
    return jeux;
}

// Builds the set of a language at its first call and returns the same one afterwards. The engine
// must already be loaded, which Pages checks first. The slot is taken before the search starts, so
// a language without suitable words leaves an empty set, and Pages tests for that.
JeuCitations &Jeu(eLangue langue)
{
    std::unique_ptr<JeuCitations> &jeu = LesJeux()[langue == eLangue::Francais ? 0 : 1];
    if (jeu)
        return *jeu;
    jeu = std::make_unique<JeuCitations>();
    bool const fr = langue == eLangue::Francais;
    jeu->interface.reset(InterfaceRovavoImpl::CreeInstance(*LeMoteurCitations().contexte));
    lexique::Lexique const lexique(CheminStage(fr ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx"));
    std::vector<std::pair<int, uint32_t>> candidats;
    std::vector<lexique::Lexique::Lecture> formes;
    // Entry numbers start at 1 and the last one equals NbEntrees, hence the inclusive bound. The
    // same number later asks the interface for the word.
    for (uint32_t no = 1; no <= lexique.NbEntrees(); ++no) {
        formes.clear();
        lexique.FormesEntree(no, 0, formes);
        // The first form's frequency class stands for the whole entry; an entry without forms has
        // none to rank by and is left out.
        if (!formes.empty())
            candidats.emplace_back(formes.front().classeFrequence, no);
    }
    // Highest class first. The sort is stable, so equal classes stay in entry order and the same
    // words are picked on each run: entries 1, 2 and 3 with classes 4, 6 and 4 come out as 2, 1,
    // 3.
    std::stable_sort(candidats.begin(), candidats.end(), [](auto const &a, auto const &b) { return a.first > b.first; });
    for (auto const &[classe, no] : candidats) {
        if (jeu->mots.size() >= kNbMotsCitations)
            break;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            jeu->interface->DonneMotResultatPourNoMot(static_cast<int>(no), langue, true, false));
        if (!mot)
            continue;
        std::unique_ptr<XMLGenerateurCitations> page(
            jeu->interface->DonneGenerateurCitations(mot.get(), std::optional<bool>()));
        // The cast only looks at the object while page still owns it, so a word rejected on the
        // next line frees its generator. Ownership moves to the record afterwards, by release
        // followed at once by reset.
        auto *citations = dynamic_cast<XMLGenerateurCitationsImpl *>(page.get());
        if (!citations || !citations->ContientCitations())
            continue;
        PagesMot p;
        page.release();
        p.citations.reset(citations);
        // The field may be null: the count below and EcrisChampReference both test for it, and the
        // word is kept for its quotations all the same.
        p.champ.reset(jeu->interface->DonneChampLexical(mot.get()));
        std::unique_ptr<XMLGenerateurChampLexical> champ(
            jeu->interface->DonneGenerateurChampLexical(mot.get(), p.champ.get(), false, true, 0, 0));
        p.pageChamp.reset(dynamic_cast<XMLGenerateurChampLexicalImpl *>(champ.release()));
        jeu->nbCitations += citations->PreteCitations().size();
        if (p.champ)
            for (SensChLex const *s : p.champ->DonneSens()) {
                // Counts the sense's own words and those of its groups as stored.
                // EcrisResultatsReference skips empty and repeated texts, so this total can exceed
                // the number of elements written.
                jeu->nbResultats += s->DonneMots().size();
                for (GroupeChLex const *g : s->DonneGroupes())
                    jeu->nbResultats += g->DonneMots().size();
            }
        // Moved last because the calls above still use mot. Only the pointer changes hands; the
        // word stays at the same address, so what the generators were given remains valid.
        p.mot = std::move(mot);
        jeu->mots.push_back(std::move(p));
    }
    return *jeu;
}

// The reference: the same elements and attributes from the same records.
void EcrisCitationsReference(QXmlStreamWriter &w, std::list<CitationAffichee *> const &citations)
{
    // Each quotation is cut into plain and highlighted pieces, followed by its source, all inside
    // two nested elements that are opened even when the list is empty.
    w.writeStartElement(QStringLiteral("contenu_citations"));
    w.writeStartElement(QStringLiteral("listecitations"));
    for (CitationAffichee const *c : citations) {
        w.writeStartElement(QStringLiteral("citation"));
        std::u16string_view const texte = c->texte.Prete();
        // Writes the half-open range from debut to fin, counted in UTF-16 units of the quotation's
        // text.
        auto piece = [&](std::size_t debut, std::size_t fin) {
            w.writeCharacters(QString::fromUtf16(texte.data() + debut, qsizetype(fin - debut)));
        };
        // Sorted on a copy, because the record is const and the walk below needs the ranges in
        // order of their start.
        std::vector<std::pair<int32_t, int32_t>> intervalles = c->surlignes;
        std::stable_sort(intervalles.begin(), intervalles.end(),
                         [](auto const &a, auto const &b) { return a.first < b.first; });
        int32_t curseur = 0;
        int32_t const longueur = int32_t(texte.size());
        for (auto const &[debut, fin] : intervalles) {
            // Drops a range that overlaps one already written, is empty or runs past the text.
            // With 20 units and the ranges 3-7, 5-9 and 12-15, the second is dropped since 5 is
            // before the cursor at 7; the pieces are 0-3, 3-7, 7-12, 12-15 and 15-20. A range
            // starting exactly at the cursor is kept.
            if (debut < curseur || debut >= fin || fin > longueur)
                continue;
            piece(std::size_t(curseur), std::size_t(debut));
            w.writeStartElement(QStringLiteral("surlignay"));
            piece(std::size_t(debut), std::size_t(fin));
            w.writeEndElement();
            curseur = fin;
        }
        // The rest after the last highlight, or the whole text when no range was kept.
        piece(std::size_t(curseur), texte.size());
        w.writeStartElement(QStringLiteral("source"));
        // Type 1 gives "litt" and also brings a title and an author below; any other value gives
        // "web" with neither.
        w.writeAttribute(QStringLiteral("type"), c->typeSource == 1 ? QStringLiteral("litt") : QStringLiteral("web"));
        w.writeAttribute(QStringLiteral("url"), QString(c->sources[1]));
        if (c->typeSource == 1) {
            w.writeTextElement(QStringLiteral("titre"), QString(c->sources[3]));
            w.writeTextElement(QStringLiteral("auteur"), QString(c->sources[2]));
        }
        w.writeCharacters(QString(c->sources[0]));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    // QXmlStreamWriter closes an empty element by itself, so the attribute that follows still
    // belongs to it and the next writeEndElement closes contenu_citations.
    w.writeEmptyElement(QStringLiteral("listedessources"));
    w.writeAttribute(QStringLiteral("cheminRelatif"), QStringLiteral("Combi/FR/Sources/index.html"));
    w.writeEndElement();
}

// Writes one element per distinct text, the first occurrence winning. The list of seen texts is
// local to the call, so a word present in two groups is written in both. The search is linear, so
// the cost grows with the square of the list's length.
void EcrisResultatsReference(QXmlStreamWriter &w, std::vector<ChLex *> const &mots)
{
    std::vector<UniChaine> vus;
    for (ChLex const *m : mots) {
        UniChaine const texte = m->DonneTexte();
        if (texte.EstVide() || std::find(vus.begin(), vus.end(), texte) != vus.end())
            continue;
        vus.push_back(texte);
        InterfaceRovavo_MotResultat const *r = m->DonneMotResultat();
        w.writeEmptyElement(QStringLiteral("resultat"));
        w.writeAttribute(QStringLiteral("etiquette"), QString(texte));
        // Without a word record the fragment and both identifiers are written as empty attributes,
        // so that the element keeps the same shape.
        w.writeAttribute(QStringLiteral("fragment"), r ? QString(r->DonneFragmentEncoday(false)) : QString());
        w.writeAttribute(QStringLiteral("idMot"), r ? QString(r->DonneClePrimaire(kClePrimaireMot)) : QString());
        w.writeAttribute(QStringLiteral("idMotFlexion"),
                         r ? QString(r->DonneClePrimaire(kClePrimaireFormeFlechie)) : QString());
        w.writeAttribute(QStringLiteral("score"), QString::number(double(m->DonneScore()), 'f', 6));
    }
}

// A null field gives an empty listeResultats. Senses are numbered from 0 and groups from 1,
// because block 0 holds the words attached to the sense itself. A second sense with two groups
// therefore has value 1, labels 1 and 2, then result blocks 0, 1 and 2.
void EcrisChampReference(QXmlStreamWriter &w, ResultatsChLex const *champ)
{
    w.writeStartElement(QStringLiteral("listeResultats"));
    if (champ) {
        int i = 0;
        for (SensChLex const *s : champ->DonneSens()) {
            w.writeStartElement(QStringLiteral("sensResultats"));
            w.writeAttribute(QStringLiteral("value"), QString::number(i++));
            w.writeAttribute(QStringLiteral("etiquette"), QString(s->DonneLibelle().DonneChaineNonFormatee()));
            w.writeStartElement(QStringLiteral("listeGroupe"));
            int j = 1;
            for (GroupeChLex const *g : s->DonneGroupes()) {
                w.writeEmptyElement(QStringLiteral("groupe"));
                w.writeAttribute(QStringLiteral("value"), QString::number(j++));
                w.writeAttribute(QStringLiteral("etiquette"), QString(g->DonneTitre()));
            }
            w.writeEndElement();
            w.writeStartElement(QStringLiteral("groupeResultats"));
            w.writeAttribute(QStringLiteral("valeur"), QStringLiteral("0"));
            EcrisResultatsReference(w, s->DonneMots());
            w.writeEndElement();
            // Restarted so that each block of words carries the number its group received in the
            // label list above.
            j = 1;
            for (GroupeChLex const *g : s->DonneGroupes()) {
                w.writeStartElement(QStringLiteral("groupeResultats"));
                w.writeAttribute(QStringLiteral("valeur"), QString::number(j++));
                EcrisResultatsReference(w, g->DonneMots());
                w.writeEndElement();
            }
            w.writeEndElement();
        }
    }
    w.writeEndElement();
}

void Pages(benchmark::State &etat, eLangue langue)
{
    if (!LeMoteurCitations().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    // Fetched before the measured loop, so the dictionary search and the loading of the records
    // are not part of the ratio.
    JeuCitations &jeu = Jeu(langue);
    if (jeu.mots.empty()) {
        etat.SkipWithError("no word has quotations");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    std::size_t caracteresReference = 0;
    std::size_t caracteresPages = 0;
    for (auto _ : etat) {
        // Both totals restart at each iteration, so the counters give the characters of one round
        // and not the sum over the iterations.
        caracteresReference = 0;
        caracteresPages = 0;
        mesure.Tour(
            [&] {
                for (PagesMot const &p : jeu.mots) {
                    QString xml;
                    {
                        QXmlStreamWriter w(&xml);
                        EcrisCitationsReference(w, p.citations->PreteCitations());
                    }
                    QString champ;
                    {
                        QXmlStreamWriter w(&champ);
                        EcrisChampReference(w, p.champ.get());
                    }
                    benchmark::DoNotOptimize(xml.data());
                    benchmark::DoNotOptimize(champ.data());
                    caracteresReference += std::size_t(xml.size() + champ.size());
                }
            },
            [&] {
                for (PagesMot const &p : jeu.mots) {
                    // The generators already hold their records, so this side, like the reference,
                    // starts from loaded data and only writes.
                    UniChaine const xml = p.citations->DonneXMLPartiel(XMLGenerateurGenerique::tcCitations);
                    UniChaine const champ = p.pageChamp->DonneXMLPartiel(XMLGenerateurGenerique::tcChampLexical);
                    benchmark::DoNotOptimize(xml.Texte().data());
                    benchmark::DoNotOptimize(champ.Texte().data());
                    caracteresPages += xml.Texte().size() + champ.Texte().size();
                }
            });
    }
    mesure.Ratio(etat, 1, "pages");
    etat.counters["mots"] = static_cast<double>(jeu.mots.size());
    etat.counters["citations"] = static_cast<double>(jeu.nbCitations);
    etat.counters["resultats_champ"] = static_cast<double>(jeu.nbResultats);
    // Both sides write about as much, so that the ratio compares like with like.
    etat.counters["caracteres_pages"] = static_cast<double>(caracteresPages);
    etat.counters["caracteres_reference"] = static_cast<double>(caracteresReference);

    // Both pages through our sheets, for a tenth of the words.
    EmplacementFichiers::MetsRepAffichageDictionnaires(CheminStage("Ling/AffichageDictionnaires"));
    // Rendering is timed by hand after the measured loop, so it has no effect on the "pages"
    // ratio.
    double secondes = 0;
    std::size_t rendus = 0;
    std::size_t taille = 0;
    // One word in ten: a full set of 200 gives indices 0 to 190, that is 20 words. Since the set
    // is not empty here, index 0 is rendered at least.
    for (std::size_t i = 0; i < jeu.mots.size(); i += 10) {
        PagesMot const &p = jeu.mots[i];
        UniChaine const citations = p.citations->DonneXMLCitations();
        UniChaine const champ = p.pageChamp->DonneXMLNonFiltray();
        // The clock starts once both XML texts exist, so only the two conversions to HTML are
        // counted.
        auto const t0 = std::chrono::steady_clock::now();
        UniChaine const h1 = XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::tcCitations,
                                                                                  citations);
        UniChaine const h2 =
            XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::tcChampLexical, champ);
        secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        taille += h1.Texte().size() + h2.Texte().size();
        ++rendus;
    }
    etat.counters["rendu_ms"] = rendus ? secondes * 1000.0 / static_cast<double>(rendus) : 0;
    // What the sheets wrote, so that a missing sheet shows.
    etat.counters["rendu_caracteres"] = rendus ? static_cast<double>(taille) / static_cast<double>(rendus) : 0;
}

} // namespace

// The iteration count is fixed because each iteration already writes both pages of the whole set
// on both sides.
BENCHMARK_CAPTURE(Pages, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Pages, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows from argv; anything left over is reported and
    // ends the program before the engine is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine stops before the process ends; the pages and interfaces go first.
    for (auto &jeu : LesJeux())
        jeu.reset();
    // The folder set by Pages is global state, so it is put back to an empty path before the
    // engine stops.
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin());
    LeMoteurCitations().Arrete();
    return 0;
}
