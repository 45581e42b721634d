/*
 * Keeps one copy of each distinct variant set, using a std::set ordered by the sets' content as
 * the registry. Sets enter either from a stream or along with a variant, and in both cases the
 * insertion result decides whether the newcomer is kept or gives way to its equal. One mutex
 * guards the registry and the changes made to kept sets.
 */
#include "libparlance/corrector/JeuxDeVariantes.h"

#include <memory>

JeuxDeVariantes::~JeuxDeVariantes()
{
    for (JeuDeVariantesImpl *jeu : jeux)
        delete jeu;
}

JeuDeVariantes *JeuxDeVariantes::Lis(nbk::FluxEntree &flux)
{
    // Read outside the lock: only the set of sets is shared.
    std::unique_ptr<JeuDeVariantesImpl> lu(JeuDeVariantesImpl::Lis(flux));
    if (!lu)
        return nullptr;
    nbk::StVerrouilleDMutex verrou(&mutex);
    // On a duplicate, lu keeps ownership and destroys the set read; verrou, declared later, is
    // released first, so that deletion happens outside the lock.
    auto const [it, nouveau] = jeux.insert(lu.get());
    if (nouveau)
        lu.release();
    return *it;
}

Variante *JeuxDeVariantes::Ajoute(Variante *variante)
{
    auto *v = dynamic_cast<VarianteImpl *>(variante);
    if (v == nullptr || v->JeuImpl() == nullptr)
        return variante;

    nbk::StVerrouilleDMutex verrou(&mutex);
    JeuDeVariantesImpl *const sien = v->JeuImpl();
    auto const [it, nouveau] = jeux.insert(sien);
    JeuDeVariantesImpl *const garde = *it;
    if (garde != sien) {
        // The variant's own set would delete it with its variants; found by
        // identity, not by the order, which may match another variant.
        JeuDeVariantesImpl::Variantes &siennes = sien->PreteVariantes();
        if (auto const place = siennes.find(v); place != siennes.end() && *place == v)
            siennes.erase(place);
        delete sien;
        v->MetsJeu(garde);
    }

    JeuDeVariantesImpl::Variantes &variantes = garde->PreteVariantes();
    auto const equivalente = variantes.find(v);
    if (equivalente != variantes.end()) {
        VarianteImpl *const existante = *equivalente;
        // The same variant given twice, or one already in its own newly kept set, must not be
        // merged with itself and deleted.
        if (existante == v)
            return v;
        existante->FusionneAvec(v);
        delete v;
        return existante;
    }
    variantes.insert(v);
    garde->NouvelleVarianteAjoutee();
    return v;
}

std::size_t JeuxDeVariantes::NbJeux() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return jeux.size();
}
