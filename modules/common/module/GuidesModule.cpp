/*
 * Gives a language's guide tree, the search over its guides and the descriptions of its marks,
 * which come from a tab-separated file. Each is made on first request under its own
 * std::call_once, so threads that arrive together wait for a single build. The search depends on
 * the tree and asks for it first. When something needed is lacking, the result is null or the
 * caller's mark is left as it was, and later calls do not try again.
 */
#include "modules/common/module/GuidesModule.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/module/FabriquesLangue.h"

namespace modules {

ArbreGuidesModule::ArbreGuidesModule(guides::TableGuides const &table)
    : ArborescenceGuideImpl(table.noeuds, table.nombre), defavorises(table.defavorises.begin(), table.defavorises.end())
{
}

GuidesModule::GuidesModule(eLangue langue, UniChemin dossierLangue, EmplacementFichiers *emplacement)
    : langue(langue), dossier(std::move(dossierLangue)), emplacement(emplacement)
{
    // The node table lives in static storage: taken now, it is made before the
    // module and so outlives the tree built over it.
    FabriquesLangue const &fabriques = DonneFabriquesLangue();
    // Calling an empty std::function would raise std::bad_function_call, and a language may leave
    // this row unfilled.
    if (fabriques.guides)
        table = fabriques.guides();
}

GuidesModule::~GuidesModule() = default;

ArborescenceGuide *GuidesModule::Arbre()
{
    std::call_once(arbreFait, [this] {
        if (table.noeuds != nullptr && table.nombre != 0)
            arbre = std::make_unique<ArbreGuidesModule>(table);
    });
    return arbre.get();
}

RechercheGuidesPropositions *GuidesModule::Recherche()
{
    // Arbre uses a different once_flag, so calling it from inside this block does not deadlock. It
    // must not come to call Recherche in turn.
    std::call_once(rechercheFaite, [this] {
        // The index finds its articles' numbers in the tree of the loaded module.
        if (Arbre() == nullptr || dossier.EstVide())
            return;
        recherche = std::make_unique<RechercheGuidesPropositions>(
            langue, emplacement, dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(u"IndexPermute.plist", -1)));
    });
    return recherche.get();
}

void GuidesModule::RemplisMarque(XMLGenerateurOuvrageImpl::Marque &marque, uint16_t numero)
{
    // The map is filled only inside this block, which is why the look-up below needs no lock.
    std::call_once(marquesLues, [this] {
        if (dossier.EstVide())
            return;
        QFile fichier(static_cast<QString>(dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(u"Marques.tsv", -1))));
        if (!fichier.open(QIODevice::ReadOnly))
            return;
        // number, kind, long label, short label, explanation, guide article;
        // a line that does not have them is skipped.
        for (QString const &ligne : QString::fromUtf8(fichier.readAll()).split(u'\n')) {
            if (ligne.isEmpty() || ligne.startsWith(u'#'))
                continue;
            QStringList const champs = ligne.split(u'\t');
            // Fields past the sixth are ignored.
            if (champs.size() < 6)
                continue;
            bool nombreLu = false;
            bool genreLu = false;
            unsigned const no = champs[0].toUInt(&nombreLu);
            int const genre = champs[1].toInt(&genreLu);
            // The key is a uint16_t: without the upper bound, 65536 would be cast to 0 and take
            // the place of another mark.
            if (!nombreLu || !genreLu || no > 0xFFFF)
                continue;
            XMLGenerateurOuvrageImpl::Marque m;
            m.type = genre;
            m.noMarque = static_cast<int32_t>(no);
            m.chaineLongue = UniChaine(champs[2]);
            m.chaineCourte = UniChaine(champs[3]);
            m.texte = m.chaineLongue;
            m.explication = UniChaine(champs[4]);
            // Trimming also removes the carriage return that a file with Windows line ends leaves
            // on the last field.
            m.article = UniChaine(champs[5].trimmed());
            m.langue = NomLangue::CodeISO(langue);
            // When a number appears on several lines, emplace keeps the first.
            marques.emplace(static_cast<uint16_t>(no), m);
        }
    });
    auto const trouve = marques.find(numero);
    if (trouve != marques.end())
        marque = trouve->second;
}

} // namespace modules
