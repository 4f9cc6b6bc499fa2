/*
 * Offers `link` to the platform's transport as plain text without a file, and falls back to a
 * toast when there is no transport or it refuses the share.
 */
#include "bridge/share_network.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/native_bridge.h"

void ShareNetwork::shareText() {
    engine::NativeTransport* transport = engine::NativeBridge::of(engine()).transport();
    if (!transport || !transport->share({link, "", {}, "text/plain"}))
        ClientIdeSystem::Control(ClientIde::Toast, link);
}

REGISTER_COMPONENT(ShareNetwork, FIELD(link));
