// The message list and the named modules of the host.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "host/modules.h"
#include "host/object_registry.h"
#include "host/sysutils.h"
#include "runtime/framework/message_list_frame.h"
#include "runtime/modules/module_registry.h"

namespace {

// Checks the message list and the module registry through their public calls. A heading has to be
// opened before the lines meant for it, since each line goes to the heading selected last, and
// Listar then hands the groups to a frame that formats them. Modules are created on first request
// through a registered factory, shared under their name until destroyed, and refused when no
// factory exists.
TEST(Messages, LinesGoUnderTheirHeadingAndRepeatedHeadingsAreSelectedAgain) {
  TvelAviso avisos;
  avisos.AddTituloMensagem("Outras Inconsistências", TvelTipoMensagem::Inconsistencia);
  avisos.AddAviso("Campo A sem valor.", 1, 10);
  avisos.AddTituloMensagem("Férias pendentes", TvelTipoMensagem::Pendencia);
  avisos.AddInconsistencia("", 1, 10);
  // Selecting the first heading again sends the next line to group 0, above the group opened in
  // between: 2 lines there and 1 in the other make the 3 counted.
  avisos.AddTituloMensagem("Outras Inconsistências", TvelTipoMensagem::Inconsistencia);
  avisos.AddAviso("Campo A sem valor.", 1, 10);  // a second copy reports again
  trct::MessageListFrame frame;
  avisos.Listar(frame);
  ASSERT_EQ(frame.Grupos().size(), 2u);
  EXPECT_EQ(frame.Grupos()[0].linhas.size(), 2u);
  EXPECT_EQ(frame.Grupos()[1].linhas.size(), 1u);
  EXPECT_EQ(avisos.QuantidadeLinhas(), 3);
  EXPECT_EQ(frame.Texto(),
            "Outras Inconsistências\n"
            "  Empresa 1, contrato 10: Campo A sem valor.\n"
            "  Empresa 1, contrato 10: Campo A sem valor.\n"
            "Férias pendentes\n"
            "  Empresa 1, contrato 10\n");
}

// Implements no more than the name, so the conversion to a report module has something to refuse.
class PlainModule : public TvelDataModule {
 public:
  const std::string& Nome() const override { return nome_; }

 private:
  // Nome returns a reference, so the text must live as long as the module.
  std::string nome_ = "moduloSimples";
};

TEST(Modules, CreatedOnceByNameAndDestroyedByName) {
  int made = 0;
  trct::RegisterModuleFactory("moduloSimples", [&made](const std::string&) {
    ++made;
    return std::make_unique<PlainModule>();
  });
  TvelDataModule& a = CriarDM("moduloSimples", nullptr, "TRCT");
  // The other casing must find the existing module: same address, and the factory still run once.
  TvelDataModule& b = CriarDM("MODULOSIMPLES", nullptr, "TRCT");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(made, 1);
  EXPECT_THROW(ComoDMReport(a), Exception);
  DestruirDM("moduloSimples", "");
  EXPECT_FALSE(trct::ModuleExists("moduloSimples"));
  DestruirDM("moduloSimples", "");  // absent: nothing happens
  EXPECT_THROW(CriarDM("semFabrica", nullptr, "TRCT"), Exception);
}

}  // namespace
