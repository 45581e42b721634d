// The history article of three families, each beside a reference in the same
// run:
// - a large in-memory family: 300 etymons with ten descendants each, and a word
//   derived from each descendant (6,300 words), the headword among them;
// - a family of 3,000 etymons written by the etymology writer and read back by
//   its reader (3,000 sub-groups, each a descendant with one derived word);
// - the largest word of the test fixtures (its etymology, remark, family of two
//   sub-groups and history over three centuries), written and read the same way.
// Ours: the whole document, that is the construction (copy and compilation of
// the family) then the complete history. The reference: QXmlStreamWriter writing
// an element tree of the same shape (groups, direct parents, etymons,
// derivations, words with their priorities and identifiers, then the centuries
// and citations) from the records as read, already arranged. The ratios are
// printed after the runs. The rendering of the fixture word's complete document
// through our sheet is measured beside libxslt on the same sheet (the counter
// "conversion").

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/readers/DicoHistorique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "tools/etymologie/EcrivainDiacro.h"
#include "tools/historique/EcrivainHistorique.h"
#include "ConversionFeuilleBanc.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/types/OptionsXSL.h"
#include "RapportTemps.h"

namespace {

using namespace diacro;
using H = XMLGenerateurHistoriqueImpl;

// With one derived word per descendant, 300 * 10 * 2 gives 6,000 numbered word records, beside the
// 300 etymons.
constexpr int kNbEtymons = 300;
constexpr int kNbDescendants = 10;

// Each byte becomes one UTF-16 unit, which is right for ASCII prefixes alone. Texte("mot", 12)
// gives "mot12".
std::u16string Texte(char const *prefixe, int n)
{
    std::string const s = prefixe + std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// An etymon with one form, one language and one sense. Only the form and the sense change with n,
// so etymon 4 carries "etymon4" and "sens4" while the language entry is the same for all.
Parrain Etymon(int n)
{
    Parrain p;
    Parrain::MotParrain m;
    m.forme = nbk::ChaineN(Texte("etymon", n));
    p.mots.Ajoute(m);
    Parrain::LangueMarquee l;
    l.nomLong = nbk::ChaineN(u"latin");
    l.langueSimple.nom = nbk::ChaineN(u"latin");
    l.noArticle = 1601;
    l.noLangue = 1;
    p.langues.Ajoute(l);
    Parrain::SensMarque s;
    s.sens = nbk::ChaineN(Texte("sens", n));
    p.sens.Ajoute(s);
    return p;
}

// The texts derive from the number, so each record has its own: word 3 gets mot3, f3, i3 and j3.
// Parent and descendants are left for the caller to link.
std::shared_ptr<EtymologieMot> Mot(int no)
{
    auto m = std::make_shared<EtymologieMot>();
    m->noMot = uint32_t(no);
    m->forme = nbk::ChaineN(Texte("mot", no));
    m->categorie = nbk::ChaineN(u"nom");
    m->rang = 1;
    m->fragment = UniChaine(Texte("f", no));
    m->idMot = UniChaine(Texte("i", no));
    m->idMotFlexion = UniChaine(Texte("j", no));
    return m;
}

struct Donnees {
    nbk::ListeC<GroupeEtymologique> groupes;
    XMLGenerateurOuvrageImpl::MotHomographePourLien vedette;
};

Donnees &LesDonnees()
{
    // Built at the first call and kept for the whole run, so both benchmarks of this family start
    // from the same records.
    static Donnees d = [] {
        Donnees r;
        GroupeEtymologique g;
        int no = 1;
        for (int e = 0; e < kNbEtymons; ++e) {
            SousGroupeEtymologique s;
            s.parrains.Ajoute(Etymon(e));
            for (int k = 0; k < kNbDescendants; ++k) {
                // Numbers alternate, descendants taking the odd ones and derived words the even
                // ones. Etymon 0 gets 1 to 20, and etymon 1 starts with descendant 21 and derived
                // word 22.
                auto m = Mot(no++);
                auto derive = Mot(no++);
                // The link is set in both directions, and the derived word is reached through its
                // descendant: it is not added to the sub-group's own list.
                derive->parent = m;
                m->descendants.Ajoute(derive);
                s.mots.Ajoute(m);
            }
            g.sousGroupes.Ajoute(std::move(s));
        }
        r.groupes.Ajoute(std::move(g));
        // The headword must agree with a record of the family: "mot1", number 1, is the first
        // descendant of the first etymon.
        UniChaine const v(u"mot1");
        r.vedette = XMLGenerateurOuvrageImpl::MotHomographePourLien(
            eLangue::Francais, nbk::ChaineN(u"fr"), 1, 1, v, v, v, v, UniChaine(), UniChaine(), UniChaine(u"n."),
            UniChaine(u"nom"), false, 0, {}, false, UniChaine(), UniChaine(), false);
        return r;
    }();
    return d;
}

// ---- Families written by the writers and read back by the readers ----

// One file written from a source text, in the run's temporary folder.
UniChemin Ecris(QTemporaryDir const &dossier, char const *nom, std::vector<unsigned char> const &octets)
{
    // The returned path is valid as long as the caller's temporary folder exists. The file object
    // closes on return, so the bytes are on disk before a reader opens them.
    QString const chemin = dossier.filePath(QString::fromLatin1(nom));
    QFile f(chemin);
    // A short write counts as a failure too, so a reader never gets a truncated file.
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size())) != qint64(octets.size()))
        throw std::runtime_error("cannot write the benchmark's files");
    return UniChemin(UniChaine(chemin.toStdU16String()));
}

std::string LisSource(char const *nom)
{
    // The file is opened without text mode, so its bytes reach the writer unchanged. A missing
    // source stops the run with its name instead of giving an empty article.
    QFile f(QString::fromUtf8(QUORVEL_ESSAIS_HISTORIQUE) + "/" + QString::fromLatin1(nom));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + nom);
    QByteArray const b = f.readAll();
    return std::string(b.constData(), std::size_t(b.size()));
}

constexpr int kNbEtymonsEcrits = 3000;

// One group of kNbEtymonsEcrits sub-groups, each from one etymon to one
// descendant with a word derived from it. Etymons and words take their texts
// from string list 0 (the etymons first, then the words), so that the reader
// gives them without a lexical interface; a word's number is its entry there.
std::string SourceFamilleEcrite()
{
    int const n = kNbEtymonsEcrits;
    std::string s;
    // These fill entries 0 to n - 1 of list 0, so etymon e of the loop below, counted from 1,
    // refers to entry e - 1.
    for (int e = 0; e < n; ++e)
        s += "liste 0\tetymon" + std::to_string(e) + "\n";
    // Words follow the etymons: mot0 is entry n and the last one, mot5999, is entry 3n - 1, that
    // is 8999.
    for (int m = 0; m < 2 * n; ++m)
        s += "liste 0\tmot" + std::to_string(m) + "\n";
    // The blank entry takes index 0, which moves the senses up by one: sens0 is entry 1, the
    // number that the first etymon's record gives after "s=".
    s += "liste 3\t\n";
    for (int e = 0; e < n; ++e)
        s += "liste 3\tsens" + std::to_string(e) + "\n";
    s += "liste 4\tlatin\t12\nlangue\tlat.\tlatin\t0\t0\t5\n";
    // The group line is gathered while the records are written and added after them. It pairs each
    // etymon with its descendant's record: 1:1, 2:3, 3:5 and so on.
    std::string groupe = "G 1";
    for (int e = 1; e <= n; ++e) {
        std::string const ie = std::to_string(e);
        // Record numbers run in pairs: etymon 1 has descendant 1 and derived word 2, etymon 2 has
        // 3 and 4. They differ from the text entries, which for etymon 1 are 3000 (mot0) and 3001
        // (mot1).
        std::string const descendant = std::to_string(2 * e - 1), derive = std::to_string(2 * e);
        s += "P " + ie + "\tt=1|m=n=" + std::to_string(e - 1) + ",d=0x10|l=0@0|s=" + ie + "/0/0/0@0\n";
        s += "E " + descendant + "\t" + ie + "\tn=" + std::to_string(n + 2 * e - 2) + ",d=0x10\t-\t" + derive + "\n";
        s += "E " + derive + "\t0\tn=" + std::to_string(n + 2 * e - 1) + ",d=0x10\n";
        groupe += "\t" + ie + ":" + descendant;
    }
    s += groupe + "\n";
    // Word n is the entry of mot0, the first descendant. FamilleEcrite asks the reader for this
    // same number, so the two must change together.
    s += "mot " + std::to_string(n) + "\t1\t1,0,0,1\n";
    return s;
}

// What one headword's article is made of, as the readers give it.
struct Article {
    XMLGenerateurOuvrageImpl::MotHomographePourLien vedette;
    H::VerificationMot verification;
    InfoMotHistorique info;
    ListeInfoEtymologieUtilisateur etymologies;
    nbk::ListeC<GroupeEtymologique> groupes;
    Remarque remarque;
};

XMLGenerateurOuvrageImpl::MotHomographePourLien Vedette(int32_t no, char16_t const *graphie)
{
    // The spelling serves for the four text arguments that follow the rank. The number must be the
    // one the dictionary file uses for that word.
    UniChaine const v(graphie);
    return XMLGenerateurOuvrageImpl::MotHomographePourLien(eLangue::Francais, nbk::ChaineN(u"fr"), no, 1, v, v, v, v,
                                                           UniChaine(), UniChaine(), UniChaine(u"n."),
                                                           UniChaine(u"nom"), false, 0, {}, false, UniChaine(),
                                                           UniChaine(), false);
}

Article &FamilleEcrite()
{
    static Article a = [] {
        // Declared before the reader, so it is destroyed after it, and the file is removed once
        // the reader is gone. What the benchmarks use later is the returned article.
        QTemporaryDir dossier;
        diacro::DicoDiacro dico(Ecris(dossier, "etymologie.psi", diacro::EcrisDicoDiacro(SourceFamilleEcrite())),
                                diacro::eLangueDiacroFrancais);
        Article r;
        // The number and spelling name the same word of the written source: entry 3000 of list 0
        // is mot0. Remark, citations and verification keep their default values.
        r.vedette = Vedette(kNbEtymonsEcrits, u"mot0");
        dico.DonneGroupesEtymologiques(nullptr, kNbEtymonsEcrits, r.groupes);
        dico.DonneEtymologie(nullptr, kNbEtymonsEcrits, r.etymologies, false);
        return r;
    }();
    return a;
}

// The largest word of the test fixtures: porte, with its etymologies, remark,
// family and three centuries of citations. Without the lexical interface the
// words carry no texts: they get the fixture lexicon's, and identifiers as long
// as its.
Article &MotFixture()
{
    static Article a = [] {
        // Both dictionaries are written into this folder, which outlives their readers because it
        // is declared first.
        QTemporaryDir dossier;
        diacro::DicoDiacro dico(
            Ecris(dossier, "etymologie.psi", diacro::EcrisDicoDiacro(LisSource("historique_modules_fr.diacro.txt"))),
            diacro::eLangueDiacroFrancais);
        DicoHistorique historique(Ecris(dossier, "historique.psi",
                                        historique::EcrisDicoHistorique(LisSource("historique_modules_fr.txt"), {})),
                                  false);
        Article r;
        int const porte = 1;
        r.vedette = Vedette(porte, u"porte");
        // The language is set before the etymologies are read into the same structure.
        r.etymologies.langue = dico.DonneLangueDiacro();
        dico.DonneEtymologie(nullptr, porte, r.etymologies, false);
        dico.DonneGroupesEtymologiques(nullptr, porte, r.groupes);
        dico.DonneRemarque(nullptr, porte, r.remarque);
        historique.TrouveInfoPourNoMot(porte, &r.info, nullptr, nullptr);
        // Keys are the word numbers of the fixture module. A word whose number is absent keeps the
        // form the reader gave it, while its category and identifiers are still filled in below.
        std::map<uint32_t, char16_t const *> const textes = {
            {1, u"porte"}, {2, u"porter"}, {3, u"porte-monnaie"}, {17, u"pêche"}, {74, u"maison"}};
        // A lambda cannot name itself, so it receives itself as soi to go down through the
        // descendants. The return type is written out because the recursive call comes before it
        // could be deduced.
        auto remplis = [&](auto &&soi, nbk::ListeC<std::shared_ptr<EtymologieMot>> const &mots) -> void {
            // The lists are const but hold pointers to modifiable words, so the changes land in
            // the article's own records.
            for (auto const &m : mots) {
                auto const t = textes.find(m->noMot);
                if (t != textes.end())
                    m->forme = nbk::ChaineN(t->second);
                m->categorie = nbk::ChaineN(u"nom féminin");
                m->fragment = UniChaine(u"FRUAwAAAABGUgABAAAAAAAAAAAAAACAhXBvcnRlgICAgUk=2506");
                m->idMot = UniChaine(u"RlLvh7cx74e3");
                m->idMotFlexion = UniChaine(u"RlLvh7cx74e374e3cG9ydGXvh7dwb3J0ZQ==");
                soi(soi, m->descendants);
            }
        };
        // The words of every sub-group are completed here, outside any timed loop, so neither side
        // pays for it.
        for (auto const &g : r.groupes)
            for (auto const &sg : g.sousGroupes)
                remplis(remplis, sg.mots);
        // The fixture module leaves out the word its etymology file excludes.
        r.verification = [](int32_t no) { return no != 74; };
        return r;
    }();
    return a;
}

Article &FamilleMemoire()
{
    static Article a = [] {
        Article r;
        // Etymologies, remark and citations stay at their defaults, so this article measures the
        // family alone.
        r.groupes = LesDonnees().groupes;
        r.vedette = LesDonnees().vedette;
        return r;
    }();
    return a;
}

// ---- Ours and the reference ----

void Nous(benchmark::State &etat, Article &a)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // The context is created once outside the loop; what is timed is the generator and its
    // document.
    for (auto _ : etat) {
        // A new generator is built in each iteration so that compiling the family counts in the
        // time. The history is passed as a temporary copy, which leaves the article's own for the
        // next iteration.
        H g(contexte, a.vedette, a.verification, InfoMotHistorique(a.info), a.etymologies, a.groupes, a.remarque,
            false);
        UniChaine const x = g.DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet);
        // Using the length keeps the document from being optimised away.
        benchmark::DoNotOptimize(x.Longueur());
    }
}

QString Q(nbk::ChaineN const &t)
{
    // The length is passed along, so the conversion does not depend on a closing zero.
    return QString::fromUtf16(t.Prete().data(), qsizetype(t.Prete().size()));
}

QString Q(UniChaine const &t)
{
    return QString::fromStdU16String(t.Texte());
}

// A word of the family with its identifiers, and the words derived from it
// inside it.
void EcrisMot(QXmlStreamWriter &w, EtymologieMot const &m, int &numero)
{
    // Each end call closes the innermost open element, so the calls must stay paired in this order
    // for the tree to keep its shape.
    w.writeStartElement(QStringLiteral("dr_mot_simple"));
    w.writeAttribute(QStringLiteral("f_canon"), Q(m.forme));
    // The counter is shared by reference through the recursion and raised before the descendants
    // are visited, so a word is numbered ahead of the words derived from it.
    w.writeAttribute(QStringLiteral("numero"), QString::number(++numero));
    w.writeStartElement(QStringLiteral("priorites_parents_etym"));
    w.writeTextElement(QStringLiteral("priorite_parents_etym"), QString::number(m.rang));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("dr_mots_simples_niveau_inf"));
    // The recursion goes as deep as the derivations do and ends at words without descendants, so
    // the family must contain no cycle.
    for (auto const &d : m.descendants)
        EcrisMot(w, *d, numero);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("fragments"));
    w.writeTextElement(QStringLiteral("fragment"), Q(m.fragment));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("idmots"));
    w.writeTextElement(QStringLiteral("idmot"), Q(m.idMot));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("idmotsflexions"));
    w.writeTextElement(QStringLiteral("idmotflexion"), Q(m.idMotFlexion));
    w.writeEndElement();
    w.writeEndElement();
}

void EcrisEtymon(QXmlStreamWriter &w, Parrain const &p, int id)
{
    // An etymon with several forms gives one element per form, all with the same id.
    w.writeStartElement(QStringLiteral("sous_parrains"));
    for (auto const &m : p.mots) {
        w.writeStartElement(QStringLiteral("sous_parrain"));
        w.writeAttribute(QStringLiteral("id"), QString::number(id));
        w.writeTextElement(QStringLiteral("texte_sous_etym"), Q(m.forme));
        w.writeStartElement(QStringLiteral("langue_sous_parrain"));
        // The first language alone is written, and an etymon without any gets an element with no
        // attribute. The attribute has to come before any content of its element.
        if (!p.langues.EstVide())
            w.writeAttribute(QStringLiteral("langue"), Q(p.langues.Premier().nomLong));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}

void Reference(benchmark::State &etat, Article &a)
{
    for (auto _ : etat) {
        // The output starts empty in each iteration, so the growth of the string is part of the
        // reference's time.
        QString sortie;
        QXmlStreamWriter w(&sortie);
        w.writeStartElement(QStringLiteral("historique"));
        for (auto const &e : a.etymologies.liste) {
            w.writeStartElement(QStringLiteral("etymologie"));
            for (auto const &p : e.parrains)
                for (auto const &m : p.mots)
                    w.writeTextElement(QStringLiteral("mot_etymologie"), Q(m.forme));
            w.writeEndElement();
        }
        // The remark element is left out altogether when there is no text, as for the two
        // generated families.
        if (!a.remarque.textes.EstVide()) {
            w.writeStartElement(QStringLiteral("remarque_etymologique"));
            for (auto const &t : a.remarque.textes)
                w.writeTextElement(QStringLiteral("paragraphe"), Q(t));
            w.writeEndElement();
        }
        w.writeStartElement(QStringLiteral("freres_etymologiques"));
        // Etymon ids run on across all the groups of the document and start again at 0 for the
        // next iteration.
        int id = 0;
        for (auto const &g : a.groupes) {
            w.writeStartElement(QStringLiteral("groupe_etymologique"));
            for (auto const &s : g.sousGroupes) {
                // Dernier() needs at least one etymon. A sub-group without any is skipped whole,
                // words included, and uses up no id.
                if (s.parrains.EstVide())
                    continue;
                // The last etymon of the list is the one written as the direct parent.
                Parrain const &p = s.parrains.Dernier();
                w.writeStartElement(QStringLiteral("parrain"));
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("direct"));
                w.writeAttribute(QStringLiteral("nombre_mots"), QString::number(2 * s.mots.Taille()));
                EcrisEtymon(w, p, id++);
                w.writeStartElement(QStringLiteral("les_derivations"));
                // Numbering restarts in each sub-group. In the in-memory family the first
                // derivation gets 1 and its derived word 2, the second gets 3 and 4, up to 20.
                int numero = 0;
                for (auto const &m : s.mots) {
                    w.writeStartElement(QStringLiteral("derivation"));
                    w.writeAttribute(QStringLiteral("f_canon"), Q(m->forme));
                    w.writeAttribute(QStringLiteral("fragment"), Q(m->fragment));
                    w.writeAttribute(QStringLiteral("numero"), QString::number(++numero));
                    w.writeStartElement(QStringLiteral("dr_les_mots_simples"));
                    // Descendants carry on from the derivation's number, since EcrisMot raises the
                    // same counter.
                    for (auto const &c : m->descendants)
                        EcrisMot(w, *c, numero);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        // An article without centuries gets no citations element; in this run the fixture word is
        // the one that has them.
        if (!a.info.Siecles.EstVide()) {
            w.writeStartElement(QStringLiteral("citations"));
            for (auto const &siecle : a.info.Siecles) {
                w.writeStartElement(QStringLiteral("siecle"));
                w.writeAttribute(QStringLiteral("no"), QString::number(siecle.Siecle));
                for (auto const &c : siecle.Citations) {
                    w.writeStartElement(QStringLiteral("citation"));
                    for (auto const &f : c.Formes) {
                        w.writeStartElement(QStringLiteral("forme"));
                        w.writeAttribute(QStringLiteral("id"), QString::number(f.NoGraphie));
                        w.writeCharacters(Q(f.Graphie));
                        w.writeEndElement();
                    }
                    w.writeTextElement(QStringLiteral("phrase"), Q(c.Texte));
                    w.writeTextElement(QStringLiteral("auteur"), Q(c.Auteur));
                    w.writeTextElement(QStringLiteral("oeuvre"), Q(c.Oeuvre));
                    // The first link is enough here, and a citation without links writes no
                    // element. An attribute written right after writeEmptyElement still belongs to
                    // that element.
                    if (!c.Liens.EstVide()) {
                        w.writeEmptyElement(QStringLiteral("url"));
                        w.writeAttribute(QStringLiteral("lien"), Q(c.Liens.Premier()));
                    }
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        // Reading the size keeps the written document from being optimised away.
        benchmark::DoNotOptimize(sortie.size());
    }
}

void BM_ArticleHistorique(benchmark::State &etat)
{
    // The family is built while the argument is evaluated, before the timed loop begins. The same
    // holds for the other articles below.
    Nous(etat, FamilleMemoire());
}
void BM_ReferenceQXmlStreamWriter(benchmark::State &etat)
{
    Reference(etat, FamilleMemoire());
}
void BM_ArticleHistorique3000Etymons(benchmark::State &etat)
{
    // The first benchmark to ask for this article pays for writing and reading the files, outside
    // the timing; its reference then finds it ready.
    Nous(etat, FamilleEcrite());
}
void BM_Reference3000Etymons(benchmark::State &etat)
{
    Reference(etat, FamilleEcrite());
}
void BM_ArticleHistoriqueMotFixture(benchmark::State &etat)
{
    Nous(etat, MotFixture());
}
void BM_ReferenceMotFixture(benchmark::State &etat)
{
    Reference(etat, MotFixture());
}

// The fixture word's complete document rendered through our sheet.
void BM_RenduMotFixture(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Article &a = MotFixture();
    H g(contexte, a.vedette, a.verification, InfoMotHistorique(a.info), a.etymologies, a.groupes, a.remarque, false);
    // The document is produced once and ahead of the conversion, so generating it does not count
    // in the rendering time.
    UniChaine const xml = g.DonneXMLComplet(XMLGenerateurGenerique::tcHistoriqueComplet, OptionsXSL());
    std::string const affichage = bancs::Stage() + "/Ling/AffichageDictionnaires";
    // The display folder is set before the conversion and is the one that holds the sheet named in
    // the next call.
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(affichage, UniChaine::kCodageUTF8)));
    bancs::Conversion(etat, xml, XMLGenerateurGenerique::tcHistoriqueComplet,
                      affichage + "/dicos_quorvel_historique_adaptatif.xsl");
}

// Registered names are the function names, and AfficheRatio looks the times up by them, so
// renaming a benchmark means changing its pair there too.
BENCHMARK(BM_ArticleHistorique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceQXmlStreamWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArticleHistorique3000Etymons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference3000Etymons)->Unit(benchmark::kMillisecond);
// A single word's article is far smaller than the families, hence the finer unit. Ours and its
// reference share a unit within each pair.
BENCHMARK(BM_ArticleHistoriqueMotFixture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceMotFixture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenduMotFixture)->Unit(benchmark::kMicrosecond);

void AfficheRatio(bancs::RapportTemps const &t)
{
    // Each row links a printed label to the two benchmarks whose times are divided.
    struct Paire {
        char const *nom;
        char const *nous;
        char const *reference;
    } const kPaires[] = {
        {"family of 6,300 words in memory", "BM_ArticleHistorique", "BM_ReferenceQXmlStreamWriter"},
        {"written family of 3,000 etymons", "BM_ArticleHistorique3000Etymons", "BM_Reference3000Etymons"},
        {"largest fixture word (porte)", "BM_ArticleHistoriqueMotFixture", "BM_ReferenceMotFixture"},
    };
    for (Paire const &p : kPaires) {
        auto const reference = t.Temps(p.reference);
        auto const nous = t.Temps(p.nous);
        // A pair is printed if both times are there, so a run filtered down to one side prints
        // nothing for it. The check on zero protects the division. With 12 for ours and 4 for the
        // reference the line ends in 3.0.
        if (reference && nous && *reference > 0)
            std::printf("%s: ours / QXmlStreamWriter = %.1f\n", p.nom, *nous / *reference);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The ratios are based on processor time, and AfficheRatio is passed as the function that
    // prints them.
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, AfficheRatio);
}
