#include "modules/common/lexical/IndexDicoPhonetiqueModule.h"

#include <utility>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"

namespace modules {

namespace {

std::unique_ptr<nbk::CodeHuffmanCalculUniChaine> CodeSansFormes()
{
    auto code = std::make_unique<nbk::CodeHuffmanCalculUniChaine>();
    code->CalculCodeAvecDonnees(nbk::ChaineN(u"a"));
    return code;
}

} // namespace

IndexDicoPhonetiqueModule::IndexDicoPhonetiqueModule(UniChemin const &chemin,
                                                     dicophono::UtilitairePhonetique const *services_)
    : IndexDicoPhonetiqueModule(std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(chemin)),
                                CodeSansFormes(), services_)
{
}

IndexDicoPhonetiqueModule::IndexDicoPhonetiqueModule(std::unique_ptr<nbk::TamponMemoire> tampon,
                                                     std::unique_ptr<nbk::CodeHuffmanCalculUniChaine> code_,
                                                     dicophono::UtilitairePhonetique const *services_)
    : IndexDicoPhonetique(tampon.release(), code_.get()), code(std::move(code_)), services(services_)
{
}

IndexDicoPhonetiqueModule::~IndexDicoPhonetiqueModule() = default;

} // namespace modules
