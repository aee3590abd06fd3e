# Building the render kernel with nvcc, outside CMake's CUDA language support:
# the Linux build compiles it into an object file that the CUDA runtime
# registers at load; the mingw build cannot compile or link CUDA host code,
# so it embeds the bare fat binary and launches it through the driver API.

# The one set of GPU targets: machine code for sm_75 and sm_86, and PTX for
# compute_86 so newer devices can compile it at load.
set(CORVA_CUDA_GENCODE
  -gencode arch=compute_75,code=sm_75
  "-gencode=arch=compute_86,code=[sm_86,compute_86]")

# nvcc, required: there is no build without the kernel. The machine's own
# comes first; the last place is the toolkit that scripts/cuda-compiler
# installs from NVIDIA's wheels where the machine has none.
function(corva_find_nvcc)
  find_program(CORVA_NVCC nvcc HINTS /usr/local/cuda/bin
    PATHS /usr/local/cuda/bin ${CMAKE_SOURCE_DIR}/build/cuda-venv/toolkit/bin)
  if(NOT CORVA_NVCC)
    message(FATAL_ERROR
      "nvcc, the CUDA compiler, was not found (looked in /usr/local/cuda/bin, on PATH and in "
      "build/cuda-venv). The plug-ins contain a CUDA kernel and cannot be built without it: run "
      "scripts/cuda-compiler, which installs NVIDIA's compiler into build/cuda-venv where the "
      "machine has none, install the CUDA toolkit, or pass -DCORVA_NVCC=/path/to/nvcc.")
  endif()
  get_filename_component(bin ${CORVA_NVCC} DIRECTORY)
  get_filename_component(root ${bin} DIRECTORY)
  set(CORVA_CUDA_ROOT ${root} PARENT_SCOPE)
endfunction()

# corva_nvcc_object(<source.cu> <object>): host and device code in one
# position-independent object with hidden symbols, for a static library that
# ends up in a shared plug-in. The fat binary is left uncompressed, as in the
# Windows build, so both can be inspected the same way. The registration's
# call of atexit is renamed to varnelCudaAtexit (engine/gpu/RegistrationExit.cpp),
# which ties the unregistration to the unloading of the library.
function(corva_nvcc_object source object)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CORVA_NVCC} -std=c++17 -ccbin ${CMAKE_CXX_COMPILER} -c -O3 --no-compress
            ${CORVA_CUDA_GENCODE}
            -Xcompiler -fPIC -Xcompiler -fvisibility=hidden -Xcompiler -Wall,-Wextra
            -Xcompiler ${CORVA_SOURCE_PREFIX_MAP}
            -I${CMAKE_SOURCE_DIR} -MD -MF ${object}.d
            ${source} -o ${object}
    COMMAND ${CMAKE_OBJCOPY} --redefine-sym atexit=varnelCudaAtexit ${object}
    DEPFILE ${object}.d
    DEPENDS ${source}
    COMMENT "nvcc: render kernel object"
    VERBATIM)
endfunction()

# corva_cudart_for_libraries(<target> <archive>): a copy of the static CUDA
# runtime with its calls of atexit renamed as in corva_nvcc_object, made by
# the custom target <target>, so that its exit handlers also run when a
# plug-in that contains it is unloaded. The toolkit's lib64 or its target
# folder holds the runtime; NVIDIA's wheels keep it in lib.
function(corva_cudart_for_libraries target archive)
  find_library(CORVA_CUDART_STATIC cudart_static
    HINTS ${CORVA_CUDA_ROOT}/lib64 ${CORVA_CUDA_ROOT}/targets/x86_64-linux/lib ${CORVA_CUDA_ROOT}/lib
    REQUIRED)
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_OBJCOPY} --redefine-sym atexit=varnelCudaAtexit ${CORVA_CUDART_STATIC} ${archive}
    DEPENDS ${CORVA_CUDART_STATIC}
    COMMENT "Static CUDA runtime with exit handlers per library"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${archive})
endfunction()

# corva_nvcc_fatbin_source(<source.cu> <fatbin> <generated.cpp> <kernel>):
# the device code alone as an uncompressed fat binary, and a C++ source that
# embeds it with the kernel's mangled name (cmake/EmbedFatbin.cmake). nvcc
# uses the native host compiler here; the mingw compiler compiles the result.
function(corva_nvcc_fatbin_source source fatbin generated kernel)
  add_custom_command(OUTPUT ${fatbin}
    COMMAND ${CORVA_NVCC} -std=c++17 --fatbin --no-compress ${CORVA_CUDA_GENCODE}
            -Xcompiler ${CORVA_SOURCE_PREFIX_MAP} -I${CMAKE_SOURCE_DIR} -MD -MF ${fatbin}.d ${source} -o ${fatbin}
    DEPFILE ${fatbin}.d
    DEPENDS ${source}
    COMMENT "nvcc: render kernel fat binary"
    VERBATIM)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DFATBIN=${fatbin} -DOUTPUT=${generated} -DKERNEL=${kernel}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFatbin.cmake
    DEPENDS ${fatbin} ${CMAKE_SOURCE_DIR}/cmake/EmbedFatbin.cmake
    COMMENT "Embedding the render kernel fat binary"
    VERBATIM)
endfunction()
