// The quad of a particle mask: it leaves the picture as it is and writes only depth, so that particles
// drawn after it behind its rectangle are hidden, and those in front of it show.
#pragma queue 2990
#pragma blend Zero One
#pragma zwrite on
#pragma ztest LEqual
#pragma cull off

#vertex
void main() { gl_Position = wp_ObjectToClip(a_position); }

#fragment
void main() { wp_FragColor = vec4(0.0); }
