// The incoherence groups: a text that writes one word in two or more of its
// accepted spellings. Each group reaches the client as a three-level tree of
// global detections (the group, one detection per variant, one per occurrence
// under its variant); the session's variant table lets UnifierAvecVariante
// find the group and the variant the client chose.

#include <memory>
#include <string>
#include <utility>

#include <glog/logging.h>

#include "LibQuorvel/corrector/BalisesMoteur.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/Incoherences.h"

namespace correcteur::async {

namespace {

using correcteur::analyse::DetectionGlobale;
using correcteur::analyse::TypeErreur;
using correcteur::incremental::OccurrenceIncoherence;
using correcteur::incremental::TypeIncoherence;

constexpr int32_t kTypeDetectionsIncoherences = 0;
constexpr TypeErreur kTypeErreurIncoherence{1};

void Envoie(CorrecteurAsync &c, DetectionGlobale d)
{
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsIncoherences;
    n.detections.push_back(std::move(d));
    CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

void Retire(CorrecteurAsync &c, boost::uuids::uuid const &id)
{
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = kTypeDetectionsIncoherences;
    s.detections.push_back(id);
    CorrecteurAsyncHelper::Journalise(c, std::move(s));
}

// The spelling a variant stands for, as the engine's variant records it; the
// module's variant objects are also variants of a set.
VarianteImpl const *VarianteDe(TypeIncoherence const &t)
{
    return dynamic_cast<VarianteImpl const *>(t.variante);
}

} // namespace

correcteur::incremental::Incoherences::FabriqueRappels
CorrecteurAsyncHelper::DonneCallbackCreationGroupeIncoherences(CorrecteurAsync *c)
{
    return [c](correcteur::incremental::GroupeIncoherences const &groupe) {
        auto contexte = std::make_shared<ContexteGroupeIncoherences>();
        contexte->id = libquorvel::NouvelUuid();
        // The computation hands its own group, which UnifierAvecVariante changes.
        contexte->groupe = const_cast<correcteur::incremental::GroupeIncoherences *>(&groupe);
        DetectionGlobale d;
        d.id = contexte->id;
        d.attributsSupplementaires = correcteur::analyse::AttributsTypeErreur{kTypeErreurIncoherence};
        Envoie(*c, std::move(d));
        correcteur::incremental::RappelsIncoherence rappels;
        rappels.varianteAjoutee = DonneCallbackAjouterVariante(c, contexte);
        rappels.varianteRetiree = DonneCallbackEnleverVariante(c, contexte);
        rappels.occurrenceAjoutee = DonneCallbackAjouterOccurrenceVariante(c, contexte);
        rappels.occurrenceRetiree = DonneCallbackEnleverOccurrenceVariante(c, contexte);
        rappels.finIncoherence = DonneCallbackDestructeurJeuVariantes(c, contexte);
        return rappels;
    };
}

CorrecteurAsyncHelper::RappelVariante
CorrecteurAsyncHelper::DonneCallbackAjouterVariante(CorrecteurAsync *c, std::shared_ptr<ContexteGroupeIncoherences> x)
{
    return [c, x](TypeIncoherence const &t) {
        CorrecteurAsync::Etat &e = *c->e;
        correcteur::analyse::AttributsVariante attributs;
        if (VarianteImpl const *v = VarianteDe(t)) {
            attributs.formeCanonique = v->DonneForme();
            nbk::ChaineN const titre = v->DonneTitreSemantique(*e.contextePerso);
            bool echec = false;
            attributs.titre = FormateTexteMoteur(UniChaine(titre), DonneTableMarquesVariantes(), "titre de variante",
                                                 &echec);
            if (echec) {
                std::string const ligne =
                    std::string(__FILE__) + ":" + std::to_string(__LINE__) + " [" +
                    CorrecteurAsync::DonneTypeCorrecteurPourJournal(e.analyseSimplifiee) +
                    "] Une exception a été déclenchée dans InterpreteurChaineNSemantique::DonneChaineFormateeAssert() "
                    "pour la chaine « " +
                    to_string(titre) + " ».\n";
                e.loggeur.erreur(e.trace, ligne.c_str());
            }
        } else {
            LOG(WARNING) << "Variante d'incohérence sans forme connue : envoyée sans forme ni titre.";
        }
        boost::uuids::uuid const id = libquorvel::NouvelUuid();
        DetectionGlobale d;
        d.id = id;
        d.idParent = x->id;
        d.attributsSupplementaires = std::move(attributs);
        // Recorded once the detection is built: a failure above leaves no
        // identifier the client never received.
        x->variantes.insert_or_assign(t.variante, id);
        e.tableVariantes.insert_or_assign(id, VarianteEnvoyee{x->groupe, t.variante});
        Envoie(*c, std::move(d));
    };
}

namespace {

// The variants of the engine's group that still have occurrences, t's last
// one leaving when sortante is set.
std::size_t NbVariantesPresentes(correcteur::incremental::GroupeIncoherences const &groupe,
                                 TypeIncoherence const *sortante)
{
    std::size_t n = 0;
    for (auto const &[variante, type] : groupe.variantes)
        if (!type.occurrences.empty() && !(sortante != nullptr && variante == sortante->variante &&
                                           type.occurrences.size() <= 1))
            ++n;
    return n;
}

} // namespace

CorrecteurAsyncHelper::RappelOccurrenceVariante
CorrecteurAsyncHelper::DonneCallbackAjouterOccurrenceVariante(CorrecteurAsync *c,
                                                              std::shared_ptr<ContexteGroupeIncoherences> x)
{
    return [c, x](TypeIncoherence const &t, OccurrenceIncoherence const &o) {
        CorrecteurAsync::Etat &e = *c->e;
        auto parent = x->variantes.find(t.variante);
        if (parent == x->variantes.end()) {
            if (x->groupe == nullptr || !x->groupe->unifie) {
                // Not in the engine's order: an occurrence without its variant
                // has no place in the client's tree.
                LOG(WARNING) << "Occurrence d'une variante inconnue du groupe d'incohérences : ignorée.";
                return;
            }
            // A unified group keeps its emptied variants: the client sees one
            // again once it has an occurrence beside another variant's.
            if (NbVariantesPresentes(*x->groupe, nullptr) < 2)
                return;
            if (x->retire) {
                x->retire = false;
                x->id = libquorvel::NouvelUuid();
                DetectionGlobale g;
                g.id = x->id;
                g.attributsSupplementaires = correcteur::analyse::AttributsTypeErreur{kTypeErreurIncoherence};
                Envoie(*c, std::move(g));
                auto const ajoute = DonneCallbackAjouterVariante(c, x);
                auto const ajouteOccurrence = DonneCallbackAjouterOccurrenceVariante(c, x);
                for (auto const &[variante, type] : x->groupe->variantes) {
                    if (type.occurrences.empty())
                        continue;
                    ajoute(type);
                    for (OccurrenceIncoherence const &autre : type.occurrences)
                        ajouteOccurrence(type, autre);
                }
                return;
            }
            DonneCallbackAjouterVariante(c, x)(t);
            parent = x->variantes.find(t.variante);
            if (parent == x->variantes.end())
                return;
        }
        auto const &itPhrase = o.position.DonneIterateurPhrases();
        Phrase const *phrase = itPhrase.EstValide() ? itPhrase.DonnePhrase() : nullptr;
        DetectionGlobale d;
        d.id = libquorvel::NouvelUuid();
        d.idParent = parent->second;
        correcteur::analyse::Occurrence occurrence;
        if (phrase != nullptr) {
            occurrence.idPhrase = phrase->DonneUUID();
            if (itPhrase->analyse) {
                // The engine's interval is in the zone; the client's in the
                // sentence.
                occurrence.intervalle = itPhrase->analyse->DonneIntervalleCaracteres(o.position);
                occurrence.intervalle.borneDebut -= phrase->DonneDebutPhDsTexteur();
                occurrence.intervalle.borneFin -= phrase->DonneDebutPhDsTexteur();
            }
            if (e.ctrlCorr)
                d.ignorer = EstIgnoreePourTypeErreur(*e.ctrlCorr, occurrence.intervalle.borneDebut,
                                                     occurrence.intervalle.borneFin, TexteSansBlancs(*phrase),
                                                     kTypeErreurIncoherence);
        }
        d.occurrence = occurrence;
        x->occurrences.emplace(o.position, d.id);
        Envoie(*c, std::move(d));
    };
}

CorrecteurAsyncHelper::RappelOccurrenceVariante
CorrecteurAsyncHelper::DonneCallbackEnleverOccurrenceVariante(CorrecteurAsync *c,
                                                              std::shared_ptr<ContexteGroupeIncoherences> x)
{
    return [c, x](TypeIncoherence const &t, OccurrenceIncoherence const &o) {
        if (x->retire)
            return;
        if (auto const it = x->occurrences.find(o.position); it != x->occurrences.end()) {
            boost::uuids::uuid const id = it->second;
            x->occurrences.erase(it);
            Retire(*c, id);
        } else {
            LOG(WARNING) << "Retrait d'une occurrence inconnue du groupe d'incohérences : ignoré.";
        }
        // The engine calls this before it takes the occurrence away. A unified
        // group keeps its variants even once they have no occurrence: the
        // client must not go on showing an inconsistency the text no longer
        // has.
        if (x->groupe == nullptr || !x->groupe->unifie || t.occurrences.size() > 1)
            return;
        if (auto const v = x->variantes.find(t.variante); v != x->variantes.end()) {
            boost::uuids::uuid const id = v->second;
            c->e->tableVariantes.erase(id);
            x->variantes.erase(v);
            Retire(*c, id);
        }
        if (NbVariantesPresentes(*x->groupe, &t) >= 2)
            return;
        for (auto const &[variante, id] : x->variantes)
            c->e->tableVariantes.erase(id);
        x->variantes.clear();
        x->occurrences.clear();
        x->retire = true;
        Retire(*c, x->id);
    };
}

CorrecteurAsyncHelper::RappelVariante
CorrecteurAsyncHelper::DonneCallbackEnleverVariante(CorrecteurAsync *c, std::shared_ptr<ContexteGroupeIncoherences> x)
{
    return [c, x](TypeIncoherence const &t) {
        auto const it = x->variantes.find(t.variante);
        if (it == x->variantes.end()) {
            LOG(WARNING) << "Retrait d'une variante inconnue du groupe d'incohérences : ignoré.";
            return;
        }
        boost::uuids::uuid const id = it->second;
        c->e->tableVariantes.erase(id);
        x->variantes.erase(it);
        // Its occurrences go with their parent on the client's side.
        for (OccurrenceIncoherence const &o : t.occurrences)
            x->occurrences.erase(o.position);
        Retire(*c, id);
    };
}

std::function<void()> CorrecteurAsyncHelper::DonneCallbackDestructeurJeuVariantes(
    CorrecteurAsync *c, std::shared_ptr<ContexteGroupeIncoherences> x)
{
    return [c, x] {
        if (x->retire)
            return;
        for (auto const &[variante, id] : x->variantes)
            c->e->tableVariantes.erase(id);
        x->variantes.clear();
        x->occurrences.clear();
        // The variants' and occurrences' detections go with the group's.
        Retire(*c, x->id);
    };
}

} // namespace correcteur::async
