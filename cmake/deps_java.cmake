# The phone's publisher layer is reached over JNI; on the desktop the transport is built against
# the JDK and tested by starting a real JVM with a small Java stand-in activity.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
# A cross build names the target's JDK, whose VM and headers the transport is built against; the
# Java compiler found above stays the host's.
if(SNIPER_TARGET_JAVA_HOME)
  set(JAVA_HOME ${SNIPER_TARGET_JAVA_HOME})
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
