// The history article of a large etymological family: 300 etymons with ten
// descendants each, and a word derived from each descendant (6,300 words), the
// headword among them. Ours: the whole document, that is the construction (copy
// and compilation of the family) then the complete history. The reference, in
// the same run: QXmlStreamWriter writing an element tree of the same shape
// (groups, direct parents, etymons, derivations, words with their priorities and
// identifiers) from records already arranged. The ratio is printed after the
// runs.

#include <benchmark/benchmark.h>

#include <QString>
#include <QXmlStreamWriter>

#include <cstdio>
#include <memory>
#include <string>

#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "RapportTemps.h"

namespace {

using namespace diacro;
using H = XMLGenerateurHistoriqueImpl;

constexpr int kNbEtymons = 300;
constexpr int kNbDescendants = 10;

std::u16string Texte(char const *prefixe, int n)
{
    std::string const s = prefixe + std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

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
    static Donnees d = [] {
        Donnees r;
        GroupeEtymologique g;
        int no = 1;
        for (int e = 0; e < kNbEtymons; ++e) {
            SousGroupeEtymologique s;
            s.parrains.Ajoute(Etymon(e));
            for (int k = 0; k < kNbDescendants; ++k) {
                auto m = Mot(no++);
                auto derive = Mot(no++);
                derive->parent = m;
                m->descendants.Ajoute(derive);
                s.mots.Ajoute(m);
            }
            g.sousGroupes.Ajoute(std::move(s));
        }
        r.groupes.Ajoute(std::move(g));
        UniChaine const v(u"mot1");
        r.vedette = XMLGenerateurOuvrageImpl::MotHomographePourLien(
            eLangue::Francais, nbk::ChaineN(u"fr"), 1, 1, v, v, v, v, UniChaine(), UniChaine(), UniChaine(u"n."),
            UniChaine(u"nom"), false, 0, {}, false, UniChaine(), UniChaine(), false);
        return r;
    }();
    return d;
}

void BM_ArticleHistorique(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    for (auto _ : etat) {
        H g(contexte, d.vedette, H::VerificationMot(), InfoMotHistorique(), ListeInfoEtymologieUtilisateur(),
            d.groupes, Remarque(), false);
        UniChaine const x = g.DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet);
        benchmark::DoNotOptimize(x.Longueur());
    }
}

void BM_ReferenceQXmlStreamWriter(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    auto q = [](nbk::ChaineN const &t) { return QString::fromUtf16(t.Prete().data(), qsizetype(t.Prete().size())); };
    auto qu = [](UniChaine const &t) { return QString::fromStdU16String(t.Texte()); };
    for (auto _ : etat) {
        QString sortie;
        QXmlStreamWriter w(&sortie);
        w.writeStartElement(QStringLiteral("freres_etymologiques"));
        for (auto const &g : d.groupes) {
            w.writeStartElement(QStringLiteral("groupe_etymologique"));
            int id = 0;
            for (auto const &s : g.sousGroupes) {
                Parrain const &p = s.parrains.Dernier();
                w.writeStartElement(QStringLiteral("parrain"));
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("direct"));
                w.writeAttribute(QStringLiteral("nombre_mots"), QString::number(2 * s.mots.Taille()));
                w.writeStartElement(QStringLiteral("sous_parrains"));
                w.writeStartElement(QStringLiteral("sous_parrain"));
                w.writeAttribute(QStringLiteral("id"), QString::number(id++));
                w.writeTextElement(QStringLiteral("texte_sous_etym"), q(p.mots.Premier().forme));
                w.writeStartElement(QStringLiteral("langue_sous_parrain"));
                w.writeAttribute(QStringLiteral("langue"), q(p.langues.Premier().nomLong));
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("les_derivations"));
                int numero = 0;
                for (auto const &m : s.mots) {
                    w.writeStartElement(QStringLiteral("derivation"));
                    w.writeAttribute(QStringLiteral("f_canon"), q(m->forme));
                    w.writeAttribute(QStringLiteral("fragment"), qu(m->fragment));
                    w.writeAttribute(QStringLiteral("numero"), QString::number(++numero));
                    w.writeStartElement(QStringLiteral("dr_les_mots_simples"));
                    for (auto const &c : m->descendants) {
                        w.writeStartElement(QStringLiteral("dr_mot_simple"));
                        w.writeAttribute(QStringLiteral("f_canon"), q(c->forme));
                        w.writeAttribute(QStringLiteral("numero"), QString::number(++numero));
                        w.writeStartElement(QStringLiteral("priorites_parents_etym"));
                        w.writeTextElement(QStringLiteral("priorite_parents_etym"), QString::number(c->rang));
                        w.writeEndElement();
                        w.writeStartElement(QStringLiteral("fragments"));
                        w.writeTextElement(QStringLiteral("fragment"), qu(c->fragment));
                        w.writeEndElement();
                        w.writeStartElement(QStringLiteral("idmots"));
                        w.writeTextElement(QStringLiteral("idmot"), qu(c->idMot));
                        w.writeEndElement();
                        w.writeStartElement(QStringLiteral("idmotsflexions"));
                        w.writeTextElement(QStringLiteral("idmotflexion"), qu(c->idMotFlexion));
                        w.writeEndElement();
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        benchmark::DoNotOptimize(sortie.size());
    }
}

BENCHMARK(BM_ArticleHistorique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceQXmlStreamWriter)->Unit(benchmark::kMillisecond);

void AfficheRatio(bancs::RapportTemps const &t)
{
    auto const reference = t.Temps("BM_ReferenceQXmlStreamWriter");
    auto const nous = t.Temps("BM_ArticleHistorique");
    if (reference && nous && *reference > 0)
        std::printf("BM_ArticleHistorique / QXmlStreamWriter: %.1f\n", *nous / *reference);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, AfficheRatio);
}
