# The phone's publisher layer is reached over JNI; on the desktop the transport is built against
# the JDK and tested by starting a real JVM with a small Java stand-in activity.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
