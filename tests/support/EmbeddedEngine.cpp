#include "support/EmbeddedEngine.h"

#include <firebird/Interface.h>

namespace testsupport {

void stopEmbeddedEngine() {
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    CheckStatusWrapper st(master->getStatus());
    IProvider* dispatcher = master->getDispatcher();
    dispatcher->shutdown(&st, 10000, fb_shutrsn_app_stopped);   // a failure changes nothing for the tests
    dispatcher->release();
    st.dispose();
}

}  // namespace testsupport
