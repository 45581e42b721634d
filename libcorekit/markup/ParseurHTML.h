#pragma once

#include <memory>

#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class ElementHtml;

// Turns a fragment of HTML, or any tag soup, into a tree of ElementHtml nodes
// under one artificial root (an opening tag named racine). It never fails: the
// text is read by the tolerant block reader and nesting is repaired with one
// rule, a closing tag closes the nearest open element of its name and every
// element left open inside it hands its children to its parent. Element types
// (elements without end, self-closing paragraphs...) get no special treatment.
class ParseurHTML {
public:
    std::shared_ptr<ElementHtml> Analyse(ChaineN const &texte) const;
};

} // namespace nbk
