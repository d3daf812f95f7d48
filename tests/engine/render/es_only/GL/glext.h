// Stands in for the desktop OpenGL header in the check that the GL backend needs OpenGL ES 3.0
// headers alone.
#error "desktop OpenGL header included: the GL backend uses OpenGL ES 3.0 headers only"
